#pragma once
// Runs the sequences started by components and resumes each when what it waits for has come.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/frame_clock.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace vexa {

class Component;
class GameObject;

class SequenceScheduler {
public:
    enum class Phase { Update, EndOfFrame, FixedStep };

    // The clock belongs to the frame loop and outlives the scheduler.
    explicit SequenceScheduler(const FrameClock& clock) : clock_(clock) {}
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    SequenceHandle Start(Component& owner, Sequence sequence, std::string name);
    void Stop(uint64_t id);
    void StopByName(const Component& owner, std::string_view name);
    void StopAllOf(const Component& owner);
    void StopAllOf(const GameObject& object);
    void StopAll();
    bool IsDone(uint64_t id) const;
    // Resumes the sequences whose wait has come by the clock's current values.
    void Resume(Phase phase);
    size_t liveCount() const { return byId_.size(); }

    // For the awaiters of the running sequence.
    void SuspendCurrent(std::coroutine_handle<> leaf, SequenceWait wait);
    bool currentStopping() const;
    void FailCurrent();
    double scaledNow() const { return clock_.scaledNow; }
    double realNow() const { return clock_.realNow; }
    int64_t frameNow() const { return clock_.frame; }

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
    bool Due(const Task& task, Phase phase) const;
    void Sweep();

    std::vector<std::unique_ptr<Task>> tasks_;
    std::unordered_map<uint64_t, Task*> byId_;
    uint64_t nextId_ = 1;
    Task* current_ = nullptr;
    const FrameClock& clock_;
    bool inEndOfFrame_ = false;
    int depth_ = 0;
};

}  // namespace vexa
