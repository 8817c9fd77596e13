#pragma once
// Sequences: C++20 coroutines owned by a component and resumed by the frame loop.
//
//   vexa::Sequence Blink() { for (;;) { co_await vexa::Wait(0.5f); Toggle(); } }
//   StartSequence(Blink(), "Blink");
//
// Keep coroutine parameters by value: the coroutine outlives the caller's frame.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vexa {

namespace detail {
bool CurrentStopping();
}

class Sequence {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                // A stopped or failed sequence does not go back into its parent.
                return next && !detail::CurrentStopping() ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Sequence() = default;
    explicit Sequence(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = nullptr;
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }
    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

    // Awaiting a sequence runs it inline as a child: the parent goes on when the child ends.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        handle_.promise().continuation = parent;
        return handle_;
    }
    void await_resume() const noexcept {}

    std::coroutine_handle<promise_type> handle() const { return handle_; }

private:
    std::coroutine_handle<promise_type> handle_;
};

class SequenceScheduler;

// Names a started sequence; reads as done once it ended or was stopped.
class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(uint64_t id) : id_(id) {}
    uint64_t id() const { return id_; }
    bool valid() const { return id_ != 0; }
    bool done() const;  // ended, stopped, or never started
    explicit operator bool() const { return valid(); }
    bool operator==(const SequenceHandle& o) const { return id_ == o.id_; }

private:
    uint64_t id_ = 0;
};

// What a suspended sequence waits for.
struct SequenceWait {
    enum class Kind { None, ScaledTime, RealTime, NextFrame, EndOfFrame, FixedStep, Until };
    Kind kind = Kind::None;
    double until = 0;
    int64_t frame = 0;  // the frame it was registered in
    std::function<bool()> predicate;
};

namespace detail {
// Registers the wait for the sequence now running and suspends it.
void SuspendCurrent(std::coroutine_handle<> h, SequenceWait wait);
double ScaledNow();
double RealNow();
int64_t FrameNow();
}  // namespace detail

struct WaitAwaiter {
    SequenceWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { detail::SuspendCurrent(h, std::move(wait)); }
    void await_resume() const noexcept {}
};

// Seconds of scaled time (stopped while the time scale is 0).
WaitAwaiter Wait(float seconds);
// Seconds of real time.
WaitAwaiter WaitReal(float seconds);
// Resumes in the next frame, after the updates.
WaitAwaiter NextFrame();
// Resumes after this frame is drawn.
WaitAwaiter EndOfFrame();
// Resumes after the next physics step.
WaitAwaiter NextFixedStep();
// Checked every frame after the updates; resumes on the first frame it holds.
WaitAwaiter WaitUntil(std::function<bool()> predicate);
WaitAwaiter WaitWhile(std::function<bool()> predicate);
// Any operation with isDone(): scene loads, web requests, analytics tasks.
template <class Op>
WaitAwaiter WaitFor(std::shared_ptr<Op> op) {
    return WaitUntil([op = std::move(op)] { return !op || op->isDone(); });
}
// Another started sequence.
WaitAwaiter WaitFor(SequenceHandle other);

}  // namespace vexa
