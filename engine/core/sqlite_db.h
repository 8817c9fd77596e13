#pragma once
// Small owning handles over SQLite connections and statements, shared by the stores that keep their
// data in SQLite files.
#include <sqlite3.h>

#include <memory>
#include <string>

namespace vexa::sqlite {

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// SQLITE_OK or the error; `out` is empty on failure.
inline int Prepare(sqlite3* db, const char* sql, Statement& out, unsigned flags = SQLITE_PREPARE_PERSISTENT) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, flags, &raw, nullptr);
    out.reset(raw);
    return rc;
}

// Runs statements that return no rows; the error text is SQLite's when it fails.
inline int Exec(sqlite3* db, const char* sql, std::string* error = nullptr) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (error) *error = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return rc;
}

}  // namespace vexa::sqlite
