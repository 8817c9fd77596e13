#pragma once
// An operation that finishes in a later frame: scene loads and unloads, addressing-service tasks.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace vexa {

class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    virtual ~AsyncOperation() = default;
    bool isDone() const { return done_; }
    float progress() const { return progress_; }
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }
    // Loads stop at 0.9 until activation is allowed.
    bool allowSceneActivation = true;
    int priority = 0;
    // Runs on the main thread when the operation is done (at once when it already is).
    void OnCompleted(std::function<void(AsyncOperation&)> callback);
    // The same, skipped when `owner` (a component or object) is gone by then.
    void OnCompleted(const Lifetime& owner, std::function<void(AsyncOperation&)> callback);

    // ---- for the engine ----
    void SetProgress(float p) { progress_ = p; }
    void Finish();
    void Fail(std::string error);

private:
    bool done_ = false;
    bool failed_ = false;
    float progress_ = 0;
    std::string error_;
    std::vector<std::function<void(AsyncOperation&)>> callbacks_;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace vexa
