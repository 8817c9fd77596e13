/*
 * Drains the queue over repeated Poll calls. StartNext reads up to kBatchSize of the oldest events
 * and posts them, the request's completion only fills in the shared Batch, and a later Poll hands
 * that to Finish, which removes the events or sets the time of the next try.
 */
#include "engine/net/analytics_uploader.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/log.h"
#include "engine/net/analytics_queue.h"
#include "engine/net/web_request.h"

namespace vexa {

namespace {
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

AnalyticsUploader::AnalyticsUploader(WebRequests& web, AnalyticsQueue& queue, std::string collectorUrl, Clock clock)
    : web_(web), queue_(queue), url_(std::move(collectorUrl)), clock_(clock ? std::move(clock) : Clock(SteadySeconds)) {}

void AnalyticsUploader::Poll() {
    if (inFlight_) {
        if (!inFlight_->done) return;
        // Moving it out clears inFlight_, so after a success the next batch can start in this same
        // call.
        auto batch = std::move(inFlight_);
        Finish(*batch);
    }
    if (clock_() >= nextAttempt_) StartNext();
}

void AnalyticsUploader::Finish(const Batch& batch) {
    if (batch.accepted) {
        failures_ = 0;
        nextAttempt_ = 0;
        queue_.Remove(batch.seqs);
        return;
    }
    ++failures_;
    // Failures in a row wait 1, 2, 4, 8, 16, 32 and then 60 seconds, the seventh being cut from
    // 64. The inner min keeps the power small however long the outage.
    const double wait = std::min(kMaxRetrySeconds, kFirstRetrySeconds * std::pow(2.0, std::min(failures_ - 1, 16)));
    nextAttempt_ = clock_() + wait;
    // The wait doubles, so a long outage writes at most one line a minute.
    Log::Warning("analytics collector " + url_ + " failed for " + std::to_string(batch.seqs.size()) +
                 " events: " + batch.error + "; they stay queued, next try in " +
                 std::to_string(static_cast<int>(wait)) + " s");
}

void AnalyticsUploader::StartNext() {
    auto items = queue_.Oldest(kBatchSize);
    if (items.empty()) return;
    auto batch = std::make_shared<Batch>();
    std::string body;
    for (auto& item : items) {
        batch->seqs.push_back(item.seq);
        body += item.line;
        body += '\n';
    }
    inFlight_ = batch;
    auto request = web_.Post(url_, std::move(body), kContentType);
    request->OnComplete([batch](WebRequest& done) {
        batch->accepted = done.succeeded();
        batch->error = done.error();
        batch->done = true;
    });
}

}  // namespace vexa
