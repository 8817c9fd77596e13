/*
 * Runs start-up and consent checks as countdown tasks, and moves events from a queue through the
 * sink into a kept history. Each Poll lowers the counters and calls the finish method of the tasks
 * that reach zero, which reads the preset answers at that moment. Events can be recorded and
 * flushed without a start.
 */
#include "engine/net/analytics.h"

#include "engine/core/log.h"

namespace vexa {

Analytics::Analytics(WebRequests* web) : sink_(web) {}

std::shared_ptr<AnalyticsTask> Analytics::StartAsync(std::optional<std::string> environmentName) {
    // A pending or successful start is shared; only a failed one falls through to a new task.
    if (startTask_ && !startTask_->failed()) return startTask_;
    startTask_ = std::make_shared<AnalyticsTask>();
    environmentName_ = std::move(environmentName);
    pending_.push_back({kStartPolls, &Analytics::FinishStart, startTask_});
    return startTask_;
}

void Analytics::FinishStart(AnalyticsTask& task) {
    if (startFailure_) {
        Log::Warning("analytics: start failed: " + *startFailure_);
        task.Fail(*startFailure_);
        return;
    }
    started_ = true;
    Log::Message("analytics: started" + (environmentName_ ? " (environment " + *environmentName_ + ")" : std::string()));
    task.Succeed();
}

std::shared_ptr<ConsentCheckTask> Analytics::CheckForRequiredConsents() {
    auto task = std::make_shared<ConsentCheckTask>();
    pending_.push_back({kConsentCheckPolls, &Analytics::FinishConsentCheck, task});
    return task;
}

void Analytics::FinishConsentCheck(AnalyticsTask& task) {
    // The cast holds because only CheckForRequiredConsents queues this method, with a
    // ConsentCheckTask.
    auto& check = static_cast<ConsentCheckTask&>(task);
    if (!started_) return check.Fail("analytics service is not started");
    if (consentFailure_) return check.Fail(*consentFailure_);
    check.consents_ = requiredConsents_;
    check.Succeed();
}

void Analytics::ProvideOptInConsent(const std::string& consentId, bool granted) {
    optInConsents_[consentId] = granted;
    Log::Message("analytics: opt-in consent " + consentId + (granted ? " granted" : " refused"));
}

void Analytics::RecordEvent(std::string name, AnalyticsParams params) {
    queued_.push_back({std::move(name), std::move(params)});
}

void Analytics::Flush() {
    if (queued_.empty()) return;
    std::vector<AnalyticsEvent> flushing;
    // Swapping empties the queue before the sink runs, so each event is handed over once.
    flushing.swap(queued_);
    sink_.Write(flushing);
    sent_.insert(sent_.end(), std::make_move_iterator(flushing.begin()), std::make_move_iterator(flushing.end()));
    // Trimming goes down to half the limit, so it runs rarely: 10,001 events become the newest
    // 5,000.
    if (sent_.size() > kMaxSentKept)
        sent_.erase(sent_.begin(), sent_.end() - static_cast<std::ptrdiff_t>(kMaxSentKept / 2));
}

void Analytics::Poll() {
    sink_.Poll();
    // Tasks finish in the order they were asked for, so a check asked after a start sees it.
    std::vector<PendingTask> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (--it->pollsLeft <= 0) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // A start counts down from 3 and a check from 1, so a check asked two polls after the start
    // falls due in the same Poll. The start runs first and the check finds started_ already set.
    for (auto& item : due) (this->*item.finish)(*item.task);
}

}  // namespace vexa
