#pragma once
// Runs the sequences started by components and resumes each when what it waits for has come.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace vexa {

class Component;
class GameObject;

class SequenceScheduler {
public:
    enum class Phase { Update, EndOfFrame, FixedStep };

    SequenceHandle Start(Component& owner, Sequence sequence, std::string name);
    void Stop(uint64_t id);
    void StopByName(const Component& owner, std::string_view name);
    void StopAllOf(const Component& owner);
    void StopAllOf(const GameObject& object);
    void StopAll();
    bool IsDone(uint64_t id) const;
    void Resume(Phase phase, int64_t frame, double scaledNow, double realNow, int64_t fixedStep);
    size_t liveCount() const { return byId_.size(); }

    // For the awaiters of the running sequence.
    void SuspendCurrent(std::coroutine_handle<> leaf, SequenceWait wait);
    bool currentStopping() const;
    void FailCurrent();
    void SetClock(double scaledNow, double realNow, int64_t frame, int64_t fixedStep, bool inEndOfFrame);
    double scaledNow() const { return scaledNow_; }
    double realNow() const { return realNow_; }
    int64_t frameNow() const { return frame_; }

private:
    struct Task {
        uint64_t id;
        std::string name;
        const Component* owner;
        Ref<GameObject> object;
        Sequence root;
        std::coroutine_handle<> leaf;
        SequenceWait wait;
        int64_t fixedStepAtWait = 0;
        bool running = false;
        bool stopRequested = false;
        bool finished = false;
    };
    void Run(Task& task);
    void Finish(Task& task);
    bool Due(const Task& task, Phase phase, int64_t frame, double scaledNow, double realNow, int64_t fixedStep) const;
    void Sweep();

    std::vector<std::unique_ptr<Task>> tasks_;
    std::unordered_map<uint64_t, Task*> byId_;
    uint64_t nextId_ = 1;
    Task* current_ = nullptr;
    double scaledNow_ = 0, realNow_ = 0;
    int64_t frame_ = 0, fixedStep_ = 0;
    bool inEndOfFrame_ = false;
    int depth_ = 0;
};

}  // namespace vexa
