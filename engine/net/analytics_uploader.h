#pragma once
// Sends the durable event queue to the collector: the oldest events in batches, one batch in flight,
// removed from the queue only once the collector accepted them (a 2xx answer). A failure waits
// before the next try, doubling up to a minute; a success goes straight on with the next batch.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vexa {

class AnalyticsQueue;
class WebRequests;

class AnalyticsUploader {
public:
    using Clock = std::function<double()>;  // seconds, real time

    AnalyticsUploader(WebRequests& web, AnalyticsQueue& queue, std::string collectorUrl, Clock clock = {});

    // Called once per frame: finishes the batch in flight, or starts the next one when it is time.
    void Poll();

    bool sending() const { return inFlight_ != nullptr; }
    int failuresInARow() const { return failures_; }
    double nextAttemptAt() const { return nextAttempt_; }

    static constexpr size_t kBatchSize = 100;
    static constexpr double kFirstRetrySeconds = 1.0;
    static constexpr double kMaxRetrySeconds = 60.0;
    static constexpr const char* kContentType = "application/x-ndjson";

private:
    // Written by the request's completion; the uploader reads it in its next Poll. Shared so that a
    // completion arriving after the uploader is gone touches nothing else.
    struct Batch {
        std::vector<int64_t> seqs;
        bool done = false;
        bool accepted = false;
        std::string error;
    };
    void Finish(const Batch& batch);
    void StartNext();

    WebRequests& web_;
    AnalyticsQueue& queue_;
    std::string url_;
    Clock clock_;
    std::shared_ptr<Batch> inFlight_;
    int failures_ = 0;
    double nextAttempt_ = 0;
};

}  // namespace vexa
