/*
 * Drives coroutines in slices from the frame loop. Start wraps a coroutine in a task and runs it
 * up to its first wait; the awaiters built here call back into SuspendCurrent, which notes on the
 * running task what to resume and when. Resume then runs the tasks that are due in a given phase.
 * A finished task leaves byId_ at once but stays in tasks_ until Sweep, so loops over tasks_ can
 * finish tasks as they go.
 */
#include "engine/core/sequence_scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace vexa {

// Rethrows to reach the exception's message. FailCurrent only sets the stop flag: the final
// awaiter reads it and does not return into the parent, then Run finishes the task.
void Sequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("sequence ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("sequence ended by an exception");
    }
    // The whole sequence ends, not only the child that threw.
    if (auto* e = Engine::currentOrNull()) e->sequences().FailCurrent();
}

// An id missing from byId_ reads as done, which covers the empty handle's id 0 as well as ended
// sequences.
bool SequenceHandle::done() const {
    auto* e = Engine::currentOrNull();
    return !e || e->sequences().IsDone(id_);
}

namespace detail {
void SuspendCurrent(std::coroutine_handle<> h, SequenceWait wait) { Engine::current().sequences().SuspendCurrent(h, std::move(wait)); }
double ScaledNow() { return Engine::current().sequences().scaledNow(); }
double RealNow() { return Engine::current().sequences().realNow(); }
int64_t FrameNow() { return Engine::current().sequences().frameNow(); }
bool CurrentStopping() {
    auto* e = Engine::currentOrNull();
    return e && e->sequences().currentStopping();
}
}  // namespace detail

WaitAwaiter Wait(float seconds) {
    SequenceWait w;
    w.kind = SequenceWait::Kind::ScaledTime;
    // The deadline is fixed when the awaiter is made: at scaled time 10, Wait(0.5f) is due from
    // 10.5. Even Wait(0) holds until a later frame, because Due refuses the frame of registration.
    w.until = detail::ScaledNow() + seconds;
    return {std::move(w)};
}
WaitAwaiter WaitReal(float seconds) {
    SequenceWait w;
    w.kind = SequenceWait::Kind::RealTime;
    w.until = detail::RealNow() + seconds;
    return {std::move(w)};
}
WaitAwaiter NextFrame() {
    SequenceWait w;
    w.kind = SequenceWait::Kind::NextFrame;
    return {std::move(w)};
}
WaitAwaiter EndOfFrame() {
    SequenceWait w;
    w.kind = SequenceWait::Kind::EndOfFrame;
    return {std::move(w)};
}
WaitAwaiter NextFixedStep() {
    SequenceWait w;
    w.kind = SequenceWait::Kind::FixedStep;
    return {std::move(w)};
}
WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    SequenceWait w;
    w.kind = SequenceWait::Kind::Until;
    w.predicate = std::move(predicate);
    return {std::move(w)};
}
WaitAwaiter WaitWhile(std::function<bool()> predicate) {
    return WaitUntil([p = std::move(predicate)] { return !p(); });
}
WaitAwaiter WaitFor(SequenceHandle other) {
    return WaitUntil([other] { return other.done(); });
}

// ---------------------------------------------------------------------------------------------

SequenceHandle SequenceScheduler::Start(Component& owner, Sequence sequence, std::string name) {
    if (!sequence.valid() || sequence.done()) return {};
    GameObject& object = owner.gameObject();
    if (!object.activeInHierarchy() || object.destroyed()) {
        Log::Warning("sequence " + name + " not started: object '" + object.name() + "' is inactive");
        return {};
    }
    auto task = std::make_unique<Task>();
    task->id = nextId_++;
    task->name = std::move(name);
    task->owner = &owner;
    task->object = Ref<GameObject>(object);
    task->root = std::move(sequence);
    task->leaf = task->root.handle();
    // The task lives on the heap, so this reference holds even if the first run starts more
    // sequences and tasks_ reallocates.
    Task& t = *task;
    byId_[t.id] = &t;
    tasks_.push_back(std::move(task));
    object.liveSequences_++;
    SequenceHandle handle(t.id);
    // The first slice runs before Start returns, so the handle may already read as done.
    Run(t);
    return handle;
}

void SequenceScheduler::Run(Task& task) {
    // A running sequence can start another, which nests Run; the outer task must become current
    // again afterwards.
    Task* previous = current_;
    current_ = &task;
    task.running = true;
    // Cleared so that a kind still None after the resume shows that no engine awaiter registered a
    // wait.
    task.wait = {};
    ++depth_;
    task.leaf.resume();
    --depth_;
    task.running = false;
    current_ = previous;
    if (task.root.done() || task.stopRequested) {
        Finish(task);
    } else if (task.wait.kind == SequenceWait::Kind::None) {
        Log::Error("sequence " + task.name + " suspended on something the engine does not resume; ended");
        Finish(task);
    }
}

void SequenceScheduler::SuspendCurrent(std::coroutine_handle<> leaf, SequenceWait wait) {
    if (!current_) {
        Log::Error("a sequence waited outside of StartSequence; it will never resume");
        return;
    }
    // The leaf is the innermost awaited child; resuming it directly leaves its parents suspended
    // until it ends.
    current_->leaf = leaf;
    wait.frame = clock_.frame;
    // Without this, a sequence started during the end-of-frame pass would be reached by the same
    // pass and resumed at once. Waiting in frame 7 stores 8, which is not due until frame 8.
    if (wait.kind == SequenceWait::Kind::EndOfFrame && inEndOfFrame_) wait.frame = clock_.frame + 1;
    current_->fixedStepAtWait = clock_.fixedStep;
    current_->wait = std::move(wait);
}

bool SequenceScheduler::currentStopping() const { return current_ && current_->stopRequested; }
void SequenceScheduler::FailCurrent() {
    if (current_) current_->stopRequested = true;
}

void SequenceScheduler::Finish(Task& task) {
    if (task.finished) return;
    // Marked and unlisted before the frames are destroyed, so destructors of the coroutine's
    // locals that ask about or stop this id find it already done.
    task.finished = true;
    byId_.erase(task.id);
    if (GameObject* object = task.object.get()) object->liveSequences_--;
    // Frees the coroutine frames, the awaited children with them.
    task.root = Sequence();
    task.wait.predicate = nullptr;
}

void SequenceScheduler::Stop(uint64_t id) {
    auto it = byId_.find(id);
    if (it == byId_.end()) return;
    Task& task = *it->second;
    // A coroutine cannot be destroyed while it executes, so a sequence stopping itself is only
    // flagged; Run finishes it once it suspends.
    if (task.running) {
        task.stopRequested = true;
        return;
    }
    Finish(task);
}

void SequenceScheduler::StopByName(const Component& owner, std::string_view name) {
    for (auto& t : tasks_)
        if (!t->finished && t->owner == &owner && t->name == name) Stop(t->id);
}

void SequenceScheduler::StopAllOf(const Component& owner) {
    for (auto& t : tasks_)
        if (!t->finished && t->owner == &owner) Stop(t->id);
}

void SequenceScheduler::StopAllOf(const GameObject& object) {
    for (auto& t : tasks_)
        if (!t->finished && t->object.get() == &object) Stop(t->id);
}

void SequenceScheduler::StopAll() {
    for (auto& t : tasks_)
        if (!t->finished) Stop(t->id);
    Sweep();
}

// A flagged sequence counts as done at once, even while its current slice is still running.
bool SequenceScheduler::IsDone(uint64_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() || it->second->stopRequested;
}

bool SequenceScheduler::Due(const Task& t, Phase phase) const {
    using K = SequenceWait::Kind;
    const auto& w = t.wait;
    const int64_t frame = clock_.frame;
    switch (phase) {
        case Phase::Update:
            // A predicate registered in frame 5 is therefore first called in frame 6.
            if (w.frame >= frame) return false;  // never in the frame it started waiting
            switch (w.kind) {
                case K::ScaledTime: return clock_.scaledNow >= w.until;
                case K::RealTime: return clock_.realNow >= w.until;
                case K::NextFrame: return true;
                case K::Until: return !w.predicate || w.predicate();
                default: return false;
            }
        case Phase::EndOfFrame: return w.kind == K::EndOfFrame && w.frame <= frame;
        // The comparison is strict: a wait made at step 12 comes due when the counter reaches 13.
        case Phase::FixedStep: return w.kind == K::FixedStep && t.fixedStepAtWait < clock_.fixedStep;
    }
    return false;
}

void SequenceScheduler::Resume(Phase phase) {
    inEndOfFrame_ = phase == Phase::EndOfFrame;
    // Sequences started while this runs have had their first run already; the index loop skips none.
    for (size_t i = 0; i < tasks_.size(); ++i) {
        Task* t = tasks_[i].get();
        if (t->finished || t->running || t->stopRequested) continue;
        if (!Due(*t, phase)) continue;
        Run(*t);
    }
    inEndOfFrame_ = false;
    Sweep();
}

void SequenceScheduler::Sweep() {
    // Inside a nested run, erasing could free a task that a Run further up the stack still uses,
    // so the cleanup is left to a later sweep.
    if (depth_ > 0) return;
    for (auto& t : tasks_)
        if (!t->finished && t->stopRequested && !t->running) Finish(*t);
    tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), [](const std::unique_ptr<Task>& t) { return t->finished; }),
                 tasks_.end());
}

}  // namespace vexa
