#include "engine/core/settings_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/core/log.h"

namespace vexa {
namespace fs = std::filesystem;

namespace {

// Kept in the type column; the numbers are part of the file format.
enum class StoredType : int { Int = 0, Float = 1, String = 2 };

constexpr int kBusyTimeoutMs = 2000;
// Sidecar files SQLite keeps next to a database; they belong to it and move with it.
constexpr const char* kSidecarSuffixes[] = {"-wal", "-journal", "-shm"};

bool IsCorruption(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Describe(int rc) { return sqlite3_errstr(rc); }

// The log keeps one entry per line: fold SQLite's multi-line reports and any control characters.
std::string OneLine(std::string_view text) {
    std::string out;
    for (char ch : text) {
        if (ch == '\n') out += "; ";
        else out += static_cast<unsigned char>(ch) < 0x20 ? '?' : ch;
    }
    return out;
}

// Keys come from outside and may be long; keep log lines readable.
std::string QuoteForLog(std::string_view key) {
    constexpr size_t kMax = 80;
    std::string out = "\"";
    out += OneLine(key.substr(0, kMax));
    out += key.size() > kMax ? "\"..." : "\"";
    return out;
}

float ToFloat(double d) {
    // A file written by someone else may hold a double a float cannot reach.
    constexpr double kMax = std::numeric_limits<float>::max();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    if (std::isfinite(d) && std::fabs(d) > kMax) return std::signbit(d) ? -kInf : kInf;
    return static_cast<float>(d);
}

int ToInt(sqlite3_int64 v) {
    return static_cast<int>(std::clamp<sqlite3_int64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Statements the store keeps for its lifetime are marked persistent; one-off ones are not.
int Prepare(sqlite3* db, const char* sql, Statement& out, unsigned flags = SQLITE_PREPARE_PERSISTENT) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, flags, &raw, nullptr);
    out.reset(raw);
    return rc;
}

// One use of a prepared statement: binds parameters in order, steps, and resets the statement when it
// goes out of scope so a failed or half-read query never keeps a lock.
class Query {
public:
    explicit Query(sqlite3_stmt* s) : s_(s) {
        if (!s_) rc_ = SQLITE_MISUSE;
    }
    ~Query() {
        if (s_) {
            sqlite3_reset(s_);
            sqlite3_clear_bindings(s_);
        }
    }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Query& Bind(std::string_view text) {
        if (rc_ == SQLITE_OK)
            rc_ = sqlite3_bind_text64(s_, ++index_, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        return *this;
    }
    Query& Bind(sqlite3_int64 v) {
        if (rc_ == SQLITE_OK) rc_ = sqlite3_bind_int64(s_, ++index_, v);
        return *this;
    }
    Query& Bind(double v) {
        if (rc_ == SQLITE_OK) rc_ = std::isnan(v) ? sqlite3_bind_null(s_, ++index_) : sqlite3_bind_double(s_, ++index_, v);
        return *this;
    }

    // SQLITE_ROW, SQLITE_DONE, or the error that stopped it.
    int Step() { return rc_ == SQLITE_OK ? sqlite3_step(s_) : rc_; }

    int Int(int col) const { return ToInt(sqlite3_column_int64(s_, col)); }
    // SQLite cannot keep NaN (it becomes NULL), so a NULL float reads back as NaN.
    float Float(int col) const {
        if (sqlite3_column_type(s_, col) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
        return ToFloat(sqlite3_column_double(s_, col));
    }
    std::string Text(int col) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s_, col));
        const int size = sqlite3_column_bytes(s_, col);
        return text ? std::string(text, static_cast<size_t>(size)) : std::string();
    }

private:
    sqlite3_stmt* s_;
    int rc_ = SQLITE_OK;
    int index_ = 0;
};

// Runs a statement that returns one text row (a pragma) and hands back that text.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    Statement s;
    if (Prepare(db, sql, s, 0) != SQLITE_OK) return sqlite3_extended_errcode(db);
    Query q(s.get());
    const int rc = q.Step();
    if (rc == SQLITE_ROW) {
        out = q.Text(0);
        return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// An open database with the table in place and every statement the store runs prepared.
struct Connection {
    DbHandle db;
    Statement select;
    Statement upsert;
    Statement remove;
    Statement removeAll;
    Statement selectAll;
};

struct OpenResult {
    Connection connection;
    int rc = SQLITE_OK;
    std::string error;
    // The file is damaged or holds a table of another shape under our name: not ours to write to.
    bool unusableFile = false;
};

void Fail(OpenResult& result, sqlite3* db, int rc, std::string_view step) {
    result.rc = rc;
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) {
        result.error = "it is locked by another program";
        return;
    }
    result.error = std::string(step) + ": " + (db ? sqlite3_errmsg(db) : Describe(rc));
    result.unusableFile = IsCorruption(rc);
}

// Creates the table when it is missing (other tables in the file are left alone) and prepares the
// statements; a table of the same name we cannot use makes the file unusable.
void PrepareSchema(OpenResult& result) {
    Connection& c = result.connection;
    sqlite3* db = c.db.get();
    int rc = sqlite3_exec(db,
                          "CREATE TABLE IF NOT EXISTS settings ("
                          "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
                          nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(result, db, sqlite3_extended_errcode(db), "create table");

    const std::pair<Statement*, const char*> statements[] = {
        {&c.select, "SELECT type, value FROM settings WHERE key = ?1"},
        {&c.upsert,
         "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&c.remove, "DELETE FROM settings WHERE key = ?1"},
        {&c.removeAll, "DELETE FROM settings"},
        {&c.selectAll, "SELECT key, type, value FROM settings ORDER BY key"},
    };
    for (const auto& [statement, sql] : statements) {
        if (Prepare(db, sql, *statement) == SQLITE_OK) continue;
        rc = sqlite3_extended_errcode(db);
        Fail(result, db, rc, "prepare");
        // "no such column" and the like: a settings table that is not ours.
        if ((rc & 0xff) == SQLITE_ERROR) result.unusableFile = true;
        return;
    }
}

OpenResult OpenDatabase(const std::string& path, int flags) {
    OpenResult result;
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    result.connection.db.reset(raw);
    if (rc != SQLITE_OK) Fail(result, raw, rc, "open");
    else sqlite3_extended_result_codes(raw, 1);
    return result;
}

OpenResult OpenFile(const std::string& path) {
    OpenResult result = OpenDatabase(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (result.rc != SQLITE_OK) return result;
    sqlite3* db = result.connection.db.get();
    // SQLite quietly opens a file it may not write read-only; every write would then fail.
    if (sqlite3_db_readonly(db, "main") == 1) {
        result.rc = SQLITE_READONLY;
        result.error = "the file or its folder is read-only";
        return result;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    // Check before anything writes, so a damaged file is moved aside exactly as it was found.
    std::string check;
    int rc = QueryText(db, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK) {
        Fail(result, db, rc, "quick_check");
        return result;
    }
    if (check != "ok") {
        result.rc = SQLITE_CORRUPT;
        result.error = "quick_check: " + OneLine(check);
        result.unusableFile = true;
        return result;
    }

    // WAL with synchronous=FULL syncs the log on every commit: a write survives a crash or power cut
    // once SetX returns. If WAL is refused the rollback journal with FULL is just as durable.
    std::string mode;
    rc = QueryText(db, "PRAGMA journal_mode = WAL", mode);
    if (rc != SQLITE_OK) {
        Fail(result, db, rc, "journal_mode");
        return result;
    }
    if (mode != "wal") Log::Warning("settings: " + path + " keeps journal mode " + mode + " (WAL refused)");
    rc = sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Fail(result, db, sqlite3_extended_errcode(db), "synchronous");
        return result;
    }
    PrepareSchema(result);
    return result;
}

// Reads every row of a store that cannot be written, into `into` (an open store's connection). A
// store in a folder that cannot be written may be unreadable the ordinary way (its write-ahead log
// index cannot be made), so that is read as an unchanging file.
int CopyReadOnly(const std::string& path, Connection& into, std::string& error) {
    int rc = SQLITE_CANTOPEN;
    for (bool immutable : {false, true}) {
        // Never past another program's lock: a file read as unchanging while it is written may be torn.
        const int primary = rc & 0xff;
        if (immutable && (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)) break;
        const std::string name = immutable ? "file:" + path + "?immutable=1" : path;
        OpenResult source = OpenDatabase(name, SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0));
        if (source.rc != SQLITE_OK) {
            rc = source.rc;
            error = source.error;
            continue;
        }
        sqlite3* db = source.connection.db.get();
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        Statement rows;
        if (Prepare(db, "SELECT key, type, value FROM settings", rows, 0) != SQLITE_OK) {
            rc = sqlite3_extended_errcode(db);
            Fail(source, db, rc, "read");
            error = source.error;
            continue;
        }
        sqlite3_exec(into.db.get(), "BEGIN", nullptr, nullptr, nullptr);
        while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
            sqlite3_stmt* up = into.upsert.get();
            for (int col = 0; col < 3; ++col) sqlite3_bind_value(up, col + 1, sqlite3_column_value(rows.get(), col));
            sqlite3_step(up);
            sqlite3_reset(up);
            sqlite3_clear_bindings(up);
        }
        if (rc != SQLITE_DONE) {
            sqlite3_exec(into.db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            Fail(source, db, rc, "read");
            error = source.error;
            continue;
        }
        sqlite3_exec(into.db.get(), "COMMIT", nullptr, nullptr, nullptr);
        return SQLITE_OK;
    }
    return rc;
}

OpenResult OpenInMemory() {
    OpenResult result = OpenDatabase(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY);
    if (result.rc == SQLITE_OK) PrepareSchema(result);
    return result;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Renames a damaged store and its sidecar files to the first free "<file>.corrupt-N" so nothing is
// lost and a fresh store can take its place. Returns the new name.
std::optional<std::string> MoveAside(const std::string& path) {
    constexpr int kMaxCopies = 10000;
    std::string target;
    for (int n = 1; n <= kMaxCopies && target.empty(); ++n) {
        std::string candidate = path + ".corrupt-" + std::to_string(n);
        bool taken = Exists(candidate);
        for (const char* suffix : kSidecarSuffixes) taken = taken || Exists(candidate + suffix);
        if (!taken) target = std::move(candidate);
    }
    if (target.empty()) {
        Log::Error("settings: no free name to move " + path + " aside");
        return std::nullopt;
    }
    // Sidecars first: a stale write-ahead log left behind would be replayed into the fresh store.
    for (const char* suffix : kSidecarSuffixes) {
        const std::string sidecar = path + suffix;
        if (!Exists(sidecar)) continue;
        std::error_code ec;
        fs::rename(sidecar, target + suffix, ec);
        if (ec) {
            Log::Error("settings: cannot move " + sidecar + " aside: " + ec.message());
            return std::nullopt;
        }
    }
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        Log::Error("settings: cannot move " + path + " aside: " + ec.message());
        return std::nullopt;
    }
    return target;
}

}  // namespace

struct SettingsStore::Impl {
    std::string path;
    bool persistent = false;
    Connection c;

    void Open(const std::string& dataDir) {
        if (!dataDir.empty()) {
            std::error_code ec;
            fs::create_directories(dataDir, ec);
            if (ec) {
                Log::Error("settings: cannot create data folder " + dataDir + ": " + ec.message() +
                           "; settings are kept in memory only");
                return UseMemory();
            }
        }
        OpenResult result = OpenFile(path);
        if (result.rc != SQLITE_OK && result.unusableFile) {
            result.connection = {};  // release the file before it is renamed
            Log::Error("settings: " + path + " is damaged or not a settings store (" + result.error + ")");
            if (auto moved = MoveAside(path)) {
                Log::Error("settings: moved " + path + " to " + *moved + "; starting with empty settings");
                result = OpenFile(path);
            }
        }
        if (result.rc != SQLITE_OK) {
            result.connection = {};
            UseMemory();
            if (!result.unusableFile && Exists(path)) return HonourReadOnly(result.error);
            Log::Error("settings: cannot use " + path + " (" + result.error + "); settings are kept in memory only");
            return;
        }
        c = std::move(result.connection);
        persistent = true;
    }

    // The file cannot be written but may still be read: what it holds is kept, changes stay in memory.
    void HonourReadOnly(const std::string& reason) {
        std::string readError;
        if (CopyReadOnly(path, c, readError) == SQLITE_OK) {
            Log::Error("settings: cannot write " + path + " (" + reason + "); using what it holds, changes are kept in memory only");
            return;
        }
        Log::Error("settings: cannot write " + path + " (" + reason + ") nor read it (" + readError +
                   "); settings are kept in memory only");
    }

    void UseMemory() {
        OpenResult result = OpenInMemory();
        if (result.rc != SQLITE_OK) Log::Error("settings: cannot open an in-memory store (" + result.error + ")");
        c = std::move(result.connection);
        persistent = false;
    }

    void Report(std::string_view action, std::string_view subject, int rc) const {
        const std::string detail = c.db ? sqlite3_errmsg(c.db.get()) : Describe(rc);
        Log::Error("settings: cannot " + std::string(action) + " " + std::string(subject) + " in " +
                   (persistent ? path : std::string("the in-memory store")) + ": " + detail);
    }

    // Looks the key up; gives the default when it is missing or holds another type.
    template <typename T, typename Read>
    T Get(const std::string& key, StoredType wanted, T def, Read read) {
        Query q(c.select.get());
        const int rc = q.Bind(key).Step();
        if (rc == SQLITE_ROW) return q.Int(0) == static_cast<int>(wanted) ? read(q) : def;
        if (rc != SQLITE_DONE) Report("read", "key " + QuoteForLog(key), rc);
        return def;
    }

    template <typename V>
    void Set(const std::string& key, StoredType type, V value) {
        Query q(c.upsert.get());
        const int rc = q.Bind(key).Bind(static_cast<sqlite3_int64>(type)).Bind(value).Step();
        if (rc != SQLITE_DONE) Report("write", "key " + QuoteForLog(key), rc);
    }
};

SettingsStore::SettingsStore(std::string dataDir) : impl_(std::make_unique<Impl>()) {
    impl_->path = (fs::path(dataDir) / FileName()).string();
    impl_->Open(dataDir);
}

SettingsStore::~SettingsStore() = default;
SettingsStore::SettingsStore(SettingsStore&&) noexcept = default;
SettingsStore& SettingsStore::operator=(SettingsStore&&) noexcept = default;

std::string SettingsStore::FileName() { return "settings.sqlite"; }

int SettingsStore::GetInt(const std::string& key, int def) {
    return impl_->Get(key, StoredType::Int, def, [](const Query& q) { return q.Int(1); });
}

float SettingsStore::GetFloat(const std::string& key, float def) {
    return impl_->Get(key, StoredType::Float, def, [](const Query& q) { return q.Float(1); });
}

std::string SettingsStore::GetString(const std::string& key, std::string def) {
    return impl_->Get(key, StoredType::String, std::move(def), [](const Query& q) { return q.Text(1); });
}

void SettingsStore::SetInt(const std::string& key, int value) {
    impl_->Set(key, StoredType::Int, static_cast<sqlite3_int64>(value));
}

void SettingsStore::SetFloat(const std::string& key, float value) {
    impl_->Set(key, StoredType::Float, static_cast<double>(value));
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
    impl_->Set(key, StoredType::String, std::string_view(value));
}

void SettingsStore::SetStrings(const std::vector<std::pair<std::string, std::string>>& values) {
    sqlite3* db = impl_->c.db.get();
    if (!db) return;
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return impl_->Report("write", std::to_string(values.size()) + " keys", sqlite3_extended_errcode(db));
    for (const auto& [key, value] : values) {
        Query q(impl_->c.upsert.get());
        rc = q.Bind(key).Bind(static_cast<sqlite3_int64>(StoredType::String)).Bind(std::string_view(value)).Step();
        if (rc != SQLITE_DONE) {
            impl_->Report("write", "key " + QuoteForLog(key), rc);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return;
        }
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        impl_->Report("commit", std::to_string(values.size()) + " keys", sqlite3_extended_errcode(db));
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

bool SettingsStore::HasKey(const std::string& key) {
    Query q(impl_->c.select.get());
    const int rc = q.Bind(key).Step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) impl_->Report("read", "key " + QuoteForLog(key), rc);
    return rc == SQLITE_ROW;
}

void SettingsStore::DeleteKey(const std::string& key) {
    Query q(impl_->c.remove.get());
    const int rc = q.Bind(key).Step();
    if (rc != SQLITE_DONE) impl_->Report("delete", "key " + QuoteForLog(key), rc);
}

void SettingsStore::DeleteAll() {
    Query q(impl_->c.removeAll.get());
    const int rc = q.Step();
    if (rc != SQLITE_DONE) impl_->Report("delete", "all keys", rc);
}

void SettingsStore::Save() {
    if (!impl_->persistent || !impl_->c.db) return;
    const int rc = sqlite3_wal_checkpoint_v2(impl_->c.db.get(), "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    // Busy only means another reader holds the log; the data is safe in it all the same.
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY) impl_->Report("checkpoint", "the write-ahead log", rc);
}

std::vector<SettingsStore::Entry> SettingsStore::All() const {
    std::vector<Entry> entries;
    Query q(impl_->c.selectAll.get());
    int rc;
    while ((rc = q.Step()) == SQLITE_ROW) {
        Entry e;
        e.key = q.Text(0);
        switch (static_cast<StoredType>(q.Int(1))) {
            case StoredType::Int: e.type = Entry::Type::Int; e.i = q.Int(2); break;
            case StoredType::Float: e.type = Entry::Type::Float; e.f = q.Float(2); break;
            case StoredType::String: e.type = Entry::Type::String; e.s = q.Text(2); break;
            default: continue;  // a type this store never writes
        }
        entries.push_back(std::move(e));
    }
    if (rc != SQLITE_DONE) impl_->Report("list", "all keys", rc);
    return entries;
}

const std::string& SettingsStore::Path() const { return impl_->path; }
bool SettingsStore::IsPersistent() const { return impl_->persistent; }

}  // namespace vexa
