#pragma once
// Downloads a list of pictures a few at a time, each with its own timeout, so pictures that never
// answer hold only their own slot. Each result is handed over on the main thread as it arrives.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vexa {
class WebRequest;
class WebRequests;
}  // namespace vexa

namespace pombo {

class PictureQueue {
public:
    // `index` is the picture's place in the order it was added.
    using Arrived = std::function<void(size_t index, vexa::WebRequest& request)>;

    static constexpr int kParallel = 4;
    static constexpr std::chrono::milliseconds kTimeout{10'000};

    PictureQueue(vexa::WebRequests& web, Arrived arrived, int parallel = kParallel,
                 std::chrono::milliseconds timeout = kTimeout);
    ~PictureQueue();
    PictureQueue(const PictureQueue&) = delete;
    PictureQueue& operator=(const PictureQueue&) = delete;

    void Add(std::string url);
    // True once every added picture has arrived or failed.
    bool done() const;
    size_t inFlight() const;

private:
    struct State;
    static void Pump(const std::shared_ptr<State>& state);
    std::shared_ptr<State> state_;
};

}  // namespace pombo
