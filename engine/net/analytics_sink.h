#pragma once
// Where flushed analytics events go: appended as JSON lines to the events file (flushed to disk at
// once, so a later crash loses nothing written) and, when set, posted to an HTTP collector.
#include <string>
#include <vector>

#include "engine/net/analytics_event.h"

namespace vexa {

class WebRequests;

class AnalyticsSink {
public:
    explicit AnalyticsSink(WebRequests* web) : web_(web) {}

    // Empty turns the file off.
    void SetEventsFile(std::string path) { eventsFile_ = std::move(path); }
    const std::string& eventsFile() const { return eventsFile_; }
    // Empty turns the collector off. The body is the same JSON lines as the file.
    void SetCollectorUrl(std::string url);
    const std::string& collectorUrl() const { return collectorUrl_; }

    // Failures are logged, never thrown: the file stays the record when the collector fails.
    void Write(const std::vector<AnalyticsEvent>& events);

    static constexpr const char* kCollectorContentType = "application/x-ndjson";

private:
    void AppendToFile(const std::string& lines, size_t count) const;
    void PostToCollector(std::string lines, size_t count) const;

    WebRequests* web_;
    std::string eventsFile_;
    std::string collectorUrl_;
};

}  // namespace vexa
