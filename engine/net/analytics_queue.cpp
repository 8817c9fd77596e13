/*
 * Keeps event lines in an SQLite table that outlives the process. Append inserts a batch, trims
 * the table to the bound and commits, all in one transaction. Oldest reads rows in seq order
 * without removing them, and the caller passes their seqs to Remove when it is done with them, so
 * an event that was read but not removed is read again next time. NewAnalyticsEventId stands apart
 * from the table and supplies random ids.
 */
#include "engine/net/analytics_queue.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <mutex>
#include <random>

#include "engine/core/log.h"

namespace vexa {

namespace {

// How long SQLite keeps retrying on a locked database before the call fails as busy.
constexpr int kBusyTimeoutMs = 2000;

std::string Describe(sqlite3* db, int rc) { return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc); }

// One transaction around a batch of writes; rolled back unless committed.
class Transaction {
public:
    // IMMEDIATE takes the write lock at once, so a competing writer shows up here and not halfway
    // through the batch.
    explicit Transaction(sqlite3* db) : db_(db), open_(sqlite::Exec(db, "BEGIN IMMEDIATE") == SQLITE_OK) {}
    ~Transaction() {
        if (open_) sqlite::Exec(db_, "ROLLBACK");
    }
    bool open() const { return open_; }
    bool Commit() {
        if (!open_) return false;
        open_ = false;
        return sqlite::Exec(db_, "COMMIT") == SQLITE_OK;
    }

private:
    sqlite3* db_;
    bool open_;
};

}  // namespace

std::string NewAnalyticsEventId() {
    static std::mutex mutex;
    static std::mt19937_64 engine;
    // No process sees 0 as its own id, so the first call seeds the engine.
    static pid_t seededFor = 0;
    std::lock_guard lock(mutex);
    // A forked process would otherwise go on with its parent's sequence and repeat its ids.
    if (seededFor != ::getpid()) {
        seededFor = ::getpid();
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), static_cast<unsigned>(seededFor),
                           static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count())};
        engine.seed(seed);
    }
    // Room for 32 hex digits and the closing zero; %016llx pads each half, so even 0x2a takes 16
    // places.
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(engine()),
                  static_cast<unsigned long long>(engine()));
    return text;
}

std::unique_ptr<AnalyticsQueue> AnalyticsQueue::Open(const std::string& path, size_t maxEvents) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Owns the handle before rc is looked at, because sqlite3_open_v2 can give back a handle even
    // when it fails, and that one must be closed too.
    sqlite::Db db(raw);
    std::string error = rc == SQLITE_OK ? "" : Describe(raw, rc);
    if (error.empty()) {
        sqlite3_busy_timeout(raw, kBusyTimeoutMs);
        // In WAL mode, FULL syncs the log at each commit, which the durability of Append rests on.
        // AUTOINCREMENT never gives a removed event's seq to a new one, so a late Remove cannot
        // delete a newer event.
        if (sqlite::Exec(raw, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", &error) == SQLITE_OK &&
            sqlite::Exec(raw,
                         "CREATE TABLE IF NOT EXISTS events ("
                         "seq INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT NOT NULL UNIQUE, line TEXT NOT NULL)",
                         &error) == SQLITE_OK)
            error.clear();
    }
    if (!error.empty()) {
        Log::Error("analytics: cannot open the event queue " + path + ": " + error +
                   "; events go to the collector without a durable queue");
        return nullptr;
    }
    return std::unique_ptr<AnalyticsQueue>(new AnalyticsQueue(std::move(db), path, maxEvents));
}

// A bound of 0 becomes 1, so the newest event is still kept.
AnalyticsQueue::AnalyticsQueue(sqlite::Db db, std::string path, size_t maxEvents)
    : db_(std::move(db)), path_(std::move(path)), maxEvents_(maxEvents == 0 ? 1 : maxEvents) {}

bool AnalyticsQueue::Append(const std::vector<Item>& items) {
    if (items.empty()) return true;
    Transaction transaction(db_.get());
    sqlite::Statement insert;
    bool ok = transaction.open() &&
              sqlite::Prepare(db_.get(), "INSERT INTO events (id, line) VALUES (?, ?)", insert) == SQLITE_OK;
    for (size_t i = 0; ok && i < items.size(); ++i) {
        // A statement that has been stepped must be reset before new values can be bound to it.
        sqlite3_reset(insert.get());
        sqlite3_bind_text(insert.get(), 1, items[i].id.data(), static_cast<int>(items[i].id.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert.get(), 2, items[i].line.data(), static_cast<int>(items[i].line.size()), SQLITE_TRANSIENT);
        ok = sqlite3_step(insert.get()) == SQLITE_DONE;
    }
    insert.reset();
    // Trimming comes before the commit, so the new events and the loss of the old ones take effect
    // together.
    ok = ok && DropOldestBeyond(maxEvents_) && transaction.Commit();
    if (!ok)
        Log::Error("analytics: cannot queue " + std::to_string(items.size()) + " events in " + path_ + ": " +
                   sqlite3_errmsg(db_.get()));
    return ok;
}

// Deletes the lowest seqs inside Append's transaction: with a bound of 10000 and 10015 rows, the
// 15 oldest go. A batch larger than the bound loses its own first events as well.
bool AnalyticsQueue::DropOldestBeyond(size_t keep) {
    const size_t count = size();
    if (count <= keep) return true;
    const size_t excess = count - keep;
    sqlite::Statement drop;
    if (sqlite::Prepare(db_.get(), "DELETE FROM events WHERE seq IN (SELECT seq FROM events ORDER BY seq LIMIT ?)",
                        drop, 0) != SQLITE_OK)
        return false;
    sqlite3_bind_int64(drop.get(), 1, static_cast<sqlite3_int64>(excess));
    if (sqlite3_step(drop.get()) != SQLITE_DONE) return false;
    dropped_ += excess;
    Log::Warning("analytics: event queue full (" + std::to_string(keep) + " events): dropped the " +
                 std::to_string(excess) + " oldest, " + std::to_string(dropped_) + " dropped in all");
    return true;
}

std::vector<AnalyticsQueue::Item> AnalyticsQueue::Oldest(size_t max) const {
    std::vector<Item> items;
    sqlite::Statement select;
    if (sqlite::Prepare(db_.get(), "SELECT seq, id, line FROM events ORDER BY seq LIMIT ?", select) != SQLITE_OK)
        return items;
    sqlite3_bind_int64(select.get(), 1, static_cast<sqlite3_int64>(max));
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
        Item item;
        item.seq = sqlite3_column_int64(select.get(), 0);
        // Both text columns are declared NOT NULL, so a stored row has text for each.
        item.id = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1));
        item.line = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 2));
        items.push_back(std::move(item));
    }
    return items;
}

// A seq that is no longer in the table deletes no row and still counts as success, as when the
// bound dropped an event while its batch was being sent.
bool AnalyticsQueue::Remove(const std::vector<int64_t>& seqs) {
    if (seqs.empty()) return true;
    Transaction transaction(db_.get());
    sqlite::Statement remove;
    bool ok = transaction.open() &&
              sqlite::Prepare(db_.get(), "DELETE FROM events WHERE seq = ?", remove) == SQLITE_OK;
    for (size_t i = 0; ok && i < seqs.size(); ++i) {
        sqlite3_reset(remove.get());
        sqlite3_bind_int64(remove.get(), 1, seqs[i]);
        ok = sqlite3_step(remove.get()) == SQLITE_DONE;
    }
    remove.reset();
    ok = ok && transaction.Commit();
    if (!ok) Log::Error(std::string("analytics: cannot remove sent events from the queue: ") + sqlite3_errmsg(db_.get()));
    return ok;
}

// A failed query also gives 0, and DropOldestBeyond then drops nothing.
size_t AnalyticsQueue::size() const {
    sqlite::Statement count;
    if (sqlite::Prepare(db_.get(), "SELECT COUNT(*) FROM events", count) != SQLITE_OK) return 0;
    return sqlite3_step(count.get()) == SQLITE_ROW ? static_cast<size_t>(sqlite3_column_int64(count.get(), 0)) : 0;
}

}  // namespace vexa
