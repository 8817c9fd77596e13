/*
 * Takes each flushed batch of events to up to two places. Write appends plain lines to the events
 * file if one is set, and for a collector builds a second set of lines with ids, which goes into
 * the queue or, failing that, straight out in one request. StartUploader rebuilds the uploader
 * whenever the URL or the queue changes, and Poll drives it.
 */
#include "engine/net/analytics_sink.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/net/web_request.h"

namespace vexa {

AnalyticsSink::AnalyticsSink(WebRequests* web) : web_(web) {}
AnalyticsSink::~AnalyticsSink() = default;

void AnalyticsSink::SetCollectorUrl(std::string url) {
    if (!url.empty() && !web_) Log::Warning("analytics collector " + url + " ignored: no web request service");
    collectorUrl_ = std::move(url);
    StartUploader();
}

bool AnalyticsSink::SetQueueFile(const std::string& path, size_t maxEvents, AnalyticsUploader::Clock clock) {
    // The uploader holds a reference to the queue, so it must go before the queue is replaced.
    uploader_.reset();
    queue_ = AnalyticsQueue::Open(path, maxEvents);
    clock_ = std::move(clock);
    StartUploader();
    return queue_ != nullptr;
}

// Replacing an uploader forgets its batch in flight. Those events are still in the queue, so the
// new uploader sends them again under the same ids.
void AnalyticsSink::StartUploader() {
    uploader_.reset();
    if (queue_ && web_ && !collectorUrl_.empty())
        uploader_ = std::make_unique<AnalyticsUploader>(*web_, *queue_, collectorUrl_, clock_);
}

void AnalyticsSink::Write(const std::vector<AnalyticsEvent>& events) {
    if (events.empty()) return;
    const bool toCollector = !collectorUrl_.empty() && web_;
    std::string lines, collectorLines;
    std::vector<AnalyticsQueue::Item> queued;
    for (const auto& event : events) {
        lines += AnalyticsEventToJsonLine(event);
        lines += '\n';
        if (!toCollector) continue;
        AnalyticsQueue::Item item;
        item.id = NewAnalyticsEventId();
        item.line = AnalyticsEventToJsonLine(event, item.id);
        // Built even when there is a queue, as the body to post if Append fails.
        collectorLines += item.line + '\n';
        queued.push_back(std::move(item));
    }
    if (!eventsFile_.empty()) AppendToFile(lines, events.size());
    if (!toCollector) return;
    // A queue that cannot take the events still lets them go out once, as without a queue.
    if (!queue_ || !queue_->Append(queued)) PostToCollector(std::move(collectorLines), events.size());
}

void AnalyticsSink::Poll() {
    if (uploader_) uploader_->Poll();
}

void AnalyticsSink::AppendToFile(const std::string& lines, size_t count) const {
    std::FILE* file = std::fopen(eventsFile_.c_str(), "ab");
    if (!file) {
        Log::Error("analytics: cannot open events file " + eventsFile_ + ": " + std::strerror(errno) + "; " +
                   std::to_string(count) + " events not written");
        return;
    }
    // A write cut short by a crash leaves a line without its end; the next events start a line of
    // their own instead of being glued onto it.
    bool written = true;
    // The starting position in append mode is up to the platform, so ftell gives the size only
    // after the seek. The append stream cannot read, so a second one fetches the last byte.
    if (std::fseek(file, 0, SEEK_END) == 0 && std::ftell(file) > 0) {
        std::FILE* tail = std::fopen(eventsFile_.c_str(), "rb");
        if (tail && std::fseek(tail, -1, SEEK_END) == 0 && std::fgetc(tail) != '\n') written = std::fputc('\n', file) != EOF;
        if (tail) std::fclose(tail);
    }
    written = written && std::fwrite(lines.data(), 1, lines.size(), file) == lines.size();
    const bool flushed = std::fflush(file) == 0;
    // A statement of its own, so that the file is closed even after a failed write or flush.
    const bool closed = std::fclose(file) == 0;
    if (!written || !flushed || !closed)
        Log::Error("analytics: writing events file " + eventsFile_ + " failed; " + std::to_string(count) +
                   " events may be incomplete");
}

void AnalyticsSink::PostToCollector(std::string lines, size_t count) const {
    auto request = web_->Post(collectorUrl_, std::move(lines), kCollectorContentType);
    // Captures nothing of the sink: the callback may run after the analytics client is gone.
    request->OnComplete([count](WebRequest& done) {
        if (!done.succeeded())
            Log::Warning("analytics collector " + done.url() + " failed for " + std::to_string(count) +
                         " events: " + done.error());
    });
}

}  // namespace vexa
