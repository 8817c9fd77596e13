#pragma once
// A durable queue of analytics events waiting for the collector, in its own SQLite file. An append is
// committed (synchronous, so a crash right after loses nothing) before it returns; events leave only
// when the collector has accepted them. The queue is bounded: past the bound the oldest are dropped,
// and the log says how many.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/sqlite_db.h"

namespace vexa {

class AnalyticsQueue {
public:
    struct Item {
        int64_t seq = 0;    // order of arrival
        std::string id;     // unique per event, for a collector that deduplicates
        std::string line;   // the event's JSON line, id included
    };

    // Null (with an error in the log) when the file cannot be opened or made.
    static std::unique_ptr<AnalyticsQueue> Open(const std::string& path, size_t maxEvents = kDefaultMaxEvents);

    // Adds the lines in one transaction; false (logged) when it could not be committed.
    bool Append(const std::vector<Item>& items);
    // Up to `max` of the oldest events.
    std::vector<Item> Oldest(size_t max) const;
    // Removes the events with these sequence numbers (the ones the collector accepted).
    bool Remove(const std::vector<int64_t>& seqs);
    size_t size() const;
    // Events dropped by the bound since the queue was opened.
    uint64_t dropped() const { return dropped_; }
    const std::string& path() const { return path_; }

    static constexpr size_t kDefaultMaxEvents = 10000;

private:
    AnalyticsQueue(sqlite::Db db, std::string path, size_t maxEvents);
    bool DropOldestBeyond(size_t keep);

    sqlite::Db db_;
    std::string path_;
    size_t maxEvents_;
    uint64_t dropped_ = 0;
};

// A fresh random event id (128 bits as 32 hex digits). Not from the app's seeded random: runs with
// the same seed must still give different ids.
std::string NewAnalyticsEventId();

}  // namespace vexa
