#pragma once
// Where flushed analytics events go: appended as JSON lines to the events file (flushed to disk at
// once, so a later crash loses nothing written) and, when a collector is set, to the collector. With
// a queue file the collector's events are first committed to a durable queue and sent from it in
// batches (see AnalyticsUploader); without one they are posted once, as they are flushed.
#include <memory>
#include <string>
#include <vector>

#include "engine/net/analytics_event.h"
#include "engine/net/analytics_queue.h"
#include "engine/net/analytics_uploader.h"

namespace vexa {

class WebRequests;

class AnalyticsSink {
public:
    explicit AnalyticsSink(WebRequests* web);
    ~AnalyticsSink();

    // Empty turns the file off.
    void SetEventsFile(std::string path) { eventsFile_ = std::move(path); }
    const std::string& eventsFile() const { return eventsFile_; }
    // Empty turns the collector off. The body is JSON lines, each event with its unique "id".
    void SetCollectorUrl(std::string url);
    const std::string& collectorUrl() const { return collectorUrl_; }
    // The durable queue's file; events already in it from an earlier run are sent too. False when it
    // cannot be opened (logged): the collector is then fed directly.
    bool SetQueueFile(const std::string& path, size_t maxEvents = AnalyticsQueue::kDefaultMaxEvents,
                      AnalyticsUploader::Clock clock = {});
    AnalyticsQueue* queue() const { return queue_.get(); }
    AnalyticsUploader* uploader() const { return uploader_.get(); }

    // Failures are logged, never thrown: the file stays the record when the collector fails.
    void Write(const std::vector<AnalyticsEvent>& events);
    // Drives the queue's uploads; once per frame.
    void Poll();

    static constexpr const char* kCollectorContentType = AnalyticsUploader::kContentType;

private:
    void AppendToFile(const std::string& lines, size_t count) const;
    void PostToCollector(std::string lines, size_t count) const;
    void StartUploader();

    WebRequests* web_;
    std::string eventsFile_;
    std::string collectorUrl_;
    std::unique_ptr<AnalyticsQueue> queue_;
    std::unique_ptr<AnalyticsUploader> uploader_;
    AnalyticsUploader::Clock clock_;
};

}  // namespace vexa
