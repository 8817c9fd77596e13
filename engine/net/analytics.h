#pragma once
// The analytics client: start-up, consents, and events that are queued by RecordEvent and written
// by Flush. Start-up and the consent check are tasks that finish inside Poll() (called once per
// frame on the main thread), so callers really wait for them the way they would for a remote
// service. The answers can be set for tests and the command line.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/analytics_event.h"
#include "engine/net/analytics_sink.h"

namespace vexa {

class WebRequests;

class AnalyticsTask {
public:
    virtual ~AnalyticsTask() = default;
    bool isDone() const { return done_; }
    bool failed() const { return done_ && !error_.empty(); }
    const std::string& error() const { return error_; }

protected:
    friend class Analytics;
    void Succeed() { done_ = true; }
    void Fail(std::string error) {
        error_ = error.empty() ? "failed" : std::move(error);
        done_ = true;
    }

private:
    bool done_ = false;
    std::string error_;
};

class ConsentCheckTask : public AnalyticsTask {
public:
    // The consent identifiers the service requires, in its order; empty until done or on failure.
    const std::vector<std::string>& consents() const { return consents_; }

private:
    friend class Analytics;
    std::vector<std::string> consents_;
};

class Analytics {
public:
    // web may be null; the collector is then unavailable.
    explicit Analytics(WebRequests* web = nullptr);

    // The first start takes a few Poll() calls. A start while one is pending returns that same task;
    // a start after a successful one returns a finished task. A failed start may be retried.
    std::shared_ptr<AnalyticsTask> StartAsync(std::optional<std::string> environmentName = std::nullopt);
    // Finishes in the next Poll(); fails when the service has not started.
    std::shared_ptr<ConsentCheckTask> CheckForRequiredConsents();
    void ProvideOptInConsent(const std::string& consentId, bool granted);

    void RecordEvent(std::string name, AnalyticsParams params);
    // Writes every queued event now (see AnalyticsSink).
    void Flush();

    void Poll();
    // Start-up and consent tasks not yet finished.
    size_t pendingCount() const { return pending_.size(); }

    bool isStarted() const { return started_; }
    // The environment named by the start that did the work.
    const std::optional<std::string>& environmentName() const { return environmentName_; }
    const std::map<std::string, bool>& optInConsents() const { return optInConsents_; }
    const std::vector<AnalyticsEvent>& queued() const { return queued_; }
    // Flushed events, oldest first; a long session keeps only the newest kMaxSentKept.
    const std::vector<AnalyticsEvent>& sent() const { return sent_; }

    // Answers of the service, applied when the pending task finishes.
    void SetRequiredConsents(std::vector<std::string> consents) { requiredConsents_ = std::move(consents); }
    void SetConsentCheckFailure(std::optional<std::string> error) { consentFailure_ = std::move(error); }
    void SetStartFailure(std::optional<std::string> error) { startFailure_ = std::move(error); }

    void SetEventsFile(std::string path) { sink_.SetEventsFile(std::move(path)); }
    void SetCollectorUrl(std::string url) { sink_.SetCollectorUrl(std::move(url)); }
    // The collector's durable queue (see AnalyticsSink::SetQueueFile).
    bool SetQueueFile(const std::string& path, size_t maxEvents = AnalyticsQueue::kDefaultMaxEvents,
                      AnalyticsUploader::Clock clock = {}) {
        return sink_.SetQueueFile(path, maxEvents, std::move(clock));
    }
    AnalyticsSink& sink() { return sink_; }

    static constexpr int kStartPolls = 3;
    static constexpr int kConsentCheckPolls = 1;
    static constexpr size_t kMaxSentKept = 10000;

private:
    struct PendingTask {
        int pollsLeft;
        void (Analytics::*finish)(AnalyticsTask& task);
        std::shared_ptr<AnalyticsTask> task;
    };
    void FinishStart(AnalyticsTask& task);
    void FinishConsentCheck(AnalyticsTask& task);

    AnalyticsSink sink_;
    std::vector<PendingTask> pending_;
    std::shared_ptr<AnalyticsTask> startTask_;
    bool started_ = false;
    std::optional<std::string> environmentName_;
    std::optional<std::string> startFailure_;
    std::vector<std::string> requiredConsents_;
    std::optional<std::string> consentFailure_;
    std::map<std::string, bool> optInConsents_;
    std::vector<AnalyticsEvent> queued_;
    std::vector<AnalyticsEvent> sent_;
};

}  // namespace vexa
