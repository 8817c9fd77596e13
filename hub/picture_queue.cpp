/*
 * Runs a sliding window of web requests over a growing list of addresses. Add appends one and
 * pumps; each completion frees its slot, reports the result and pumps again, so the list drains
 * without a timer. The counters have no lock, so Add and the completions must run on one thread.
 */
#include "hub/picture_queue.h"

#include "engine/net/web_request.h"

namespace pombo {

struct PictureQueue::State {
    vexa::WebRequests* web = nullptr;
    Arrived arrived;
    int parallel = kParallel;
    std::chrono::milliseconds timeout = kTimeout;
    std::vector<std::string> urls;
    size_t next = 0;
    size_t running = 0;
    size_t finished = 0;
};

PictureQueue::PictureQueue(vexa::WebRequests& web, Arrived arrived, int parallel, std::chrono::milliseconds timeout)
    : state_(std::make_shared<State>()) {
    state_->web = &web;
    state_->arrived = std::move(arrived);
    // A limit of 0 would let Pump start nothing, and a negative one would turn huge in its cast to
    // size_t.
    state_->parallel = parallel < 1 ? 1 : parallel;
    state_->timeout = timeout;
}

// Callbacks hold the state weakly: once the queue is gone, late answers are dropped.
PictureQueue::~PictureQueue() = default;

void PictureQueue::Add(std::string url) {
    state_->urls.push_back(std::move(url));
    Pump(state_);
}

bool PictureQueue::done() const { return state_->finished == state_->urls.size(); }
size_t PictureQueue::inFlight() const { return state_->running; }

void PictureQueue::Pump(const std::shared_ptr<State>& state) {
    while (state->running < static_cast<size_t>(state->parallel) && state->next < state->urls.size()) {
        const size_t index = state->next++;
        ++state->running;
        auto request = state->web->Get(state->urls[index], vexa::WebRequestKind::Texture, state->timeout);
        std::weak_ptr<State> weak = state;
        request->OnComplete([weak, index](vexa::WebRequest& done) {
            auto s = weak.lock();
            if (!s) return;
            // Counted before the callback runs, so done() and inFlight() already include this
            // answer there.
            --s->running;
            ++s->finished;
            if (s->arrived) s->arrived(index, done);
            // s is itself one owner, so a count of 1 means the callback destroyed the queue.
            if (s.use_count() > 1) Pump(s);  // the queue still exists
        });
    }
}

}  // namespace pombo
