/*
 * Exercises the SQLite-backed settings store on real files: exact round trips, durability, damaged
 * files, locked files and folders that cannot be written. Tests mostly write through one store,
 * let it close at the end of a block, and open a second on the same folder to see what reached the
 * disk. Damaged files must be renamed aside unchanged and replaced by an empty store, while
 * locked, read-only or unusable locations must leave the store working in memory without renaming
 * anything. Several tests open the file with SQLite directly to act as another program.
 */
#include "engine/core/settings_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/log.h"

namespace {
namespace fs = std::filesystem;
using vexa::Log;
using vexa::LogLevel;
using vexa::SettingsStore;
using Type = SettingsStore::Entry::Type;
using Value = std::variant<int, float, std::string>;

// Passed as defaults and never stored by a test, so getting one back proves that the getter found
// no value of its type.
constexpr int kIntSentinel = -424242;
constexpr float kFloatSentinel = -4242.5f;
const std::string kStringSentinel = "<default>";

// A file that cannot be opened reads as an empty string, so comparisons against real content then
// fail.
std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. The folder must exist already; a failed open is not reported here.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The fixed seed gives the same bytes in every run, so a failure can be repeated.
std::string RandomBytes(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>(rng() & 0xff);
    return s;
}

// Exactly one of the three pointers is non-null, since a variant holds one alternative at a time.
void Set(SettingsStore& store, const std::string& key, const Value& value) {
    if (auto* i = std::get_if<int>(&value)) store.SetInt(key, *i);
    if (auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
    if (auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
}

Type TypeOf(const Value& value) {
    // Must keep the order of the alternatives in Value: a std::string has index 2 and gives
    // Type::String.
    static constexpr Type kTypes[] = {Type::Int, Type::Float, Type::String};
    return kTypes[value.index()];
}

// Floats must come back bit for bit (sign of zero included); any NaN counts as NaN.
bool SameFloat(float a, float b) {
    // NaN is unequal even to itself, hence the first test. Comparing bits tells -0.0 from 0.0,
    // which == would treat as the same.
    return (std::isnan(a) && std::isnan(b)) || std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// The key holds exactly this value: its own getter returns it, the other two return their defaults.
void ExpectHolds(SettingsStore& store, const std::string& key, const Value& value) {
    SCOPED_TRACE("key " + key);
    EXPECT_TRUE(store.HasKey(key));
    // The getters run before the checks, so one that altered the stored value would be caught by a
    // later one.
    const int i = store.GetInt(key, kIntSentinel);
    const float f = store.GetFloat(key, kFloatSentinel);
    const std::string s = store.GetString(key, kStringSentinel);
    EXPECT_EQ(i, std::holds_alternative<int>(value) ? std::get<int>(value) : kIntSentinel);
    EXPECT_PRED2(SameFloat, f, std::holds_alternative<float>(value) ? std::get<float>(value) : kFloatSentinel);
    EXPECT_EQ(s, std::holds_alternative<std::string>(value) ? std::get<std::string>(value) : kStringSentinel);
}

// Counterpart of ExpectHolds: neither HasKey nor a getter of any type may find the key.
void ExpectMissing(SettingsStore& store, const std::string& key) {
    SCOPED_TRACE("key " + key);
    EXPECT_FALSE(store.HasKey(key));
    EXPECT_EQ(store.GetInt(key, kIntSentinel), kIntSentinel);
    EXPECT_PRED2(SameFloat, store.GetFloat(key, kFloatSentinel), kFloatSentinel);
    EXPECT_EQ(store.GetString(key, kStringSentinel), kStringSentinel);
}

// Looks at what was logged since the last Log::Clear, so tests that provoke an error clear the log
// before they ask this.
bool SettingsErrorLogged() { return Log::Contains("settings:", LogLevel::Error); }

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id plus a counter gives each test its own folder, also when test processes run
        // in parallel.
        static int counter = 0;
        root_ = fs::temp_directory_path() /
                ("settings_store_test_" + std::to_string(getpid()) + "_" + std::to_string(++counter));
        // Removes what a process that had the same id may have left behind.
        fs::remove_all(root_);
        Log::Clear();
    }
    void TearDown() override { fs::remove_all(root_); }

    // One level below root_ and not created by SetUp, so in many tests the store has to make the
    // folder itself.
    std::string Dir() const { return (root_ / "data").string(); }
    fs::path File() const { return root_ / "data" / SettingsStore::FileName(); }
    // The name a damaged file gets when moved: the store's path plus ".corrupt-1" for the first,
    // ".corrupt-2" for the next.
    fs::path Aside(int n) const { return File().string() + ".corrupt-" + std::to_string(n); }

    // A real store of several pages, closed cleanly so everything sits in the main file.
    void WriteLargeStore() {
        SettingsStore store(Dir());
        // 300 values of 200 bytes are 60,000 bytes, well over the eight pages of 4096 (32,768
        // bytes) that the damage test asks for.
        for (int n = 0; n < 300; ++n) store.SetString("key." + std::to_string(n), std::string(200, 'a' + n % 26));
        store.Save();
    }

    fs::path root_;
};

TEST_F(SettingsStoreTest, RoundTripsEveryTypeExactlyAndGivesDefaultsForMissingKeys) {
    struct Case {
        std::string key;
        Value value;
    };
    // Values at the edges of each type. "123" must stay text and 3.0f a float, though a database
    // could store either as an integer; the long string checks that size does not cut a value.
    const Case cases[] = {
        {"int.zero", 0},
        {"int.negative", -17},
        {"int.max", std::numeric_limits<int>::max()},
        {"int.min", std::numeric_limits<int>::min()},
        {"float.fraction", 0.1f},
        {"float.negative zero", -0.0f},
        {"float.whole", 3.0f},
        {"float.max", std::numeric_limits<float>::max()},
        {"float.smallest subnormal", std::numeric_limits<float>::denorm_min()},
        {"float.infinity", std::numeric_limits<float>::infinity()},
        {"float.minus infinity", -std::numeric_limits<float>::infinity()},
        {"float.nan", std::numeric_limits<float>::quiet_NaN()},
        {"string.empty", std::string()},
        {"string.digits", std::string("123")},
        {"string.long", std::string(200000, 'x')},
    };
    {
        SettingsStore store(Dir());
        ASSERT_TRUE(store.IsPersistent());
        // Reads each key before it is written, and the reads must not create it; the size check at
        // the end would show any extra entry.
        for (const auto& c : cases) ExpectMissing(store, c.key);
        EXPECT_EQ(store.GetInt("missing"), 0);
        EXPECT_EQ(store.GetFloat("missing"), 0.f);
        EXPECT_EQ(store.GetString("missing"), "");
        for (const auto& c : cases) Set(store, c.key, c.value);
        // Checks the open store first, then a reopened one, which tells a wrong value in use from
        // one lost on its way through the file.
        for (const auto& c : cases) ExpectHolds(store, c.key, c.value);
    }
    SettingsStore reopened(Dir());
    for (const auto& c : cases) ExpectHolds(reopened, c.key, c.value);
    // One entry per case, 15 in all, so asking for "missing" left nothing behind.
    EXPECT_EQ(reopened.All().size(), std::size(cases));
    EXPECT_FALSE(SettingsErrorLogged());
}

TEST_F(SettingsStoreTest, SettingAnotherTypeReplacesValueAndType) {
    // Each sample replaces each other and itself: 3 x 3 = 9 keys. key.5, for example, is a float
    // (row 1) replaced by a string (column 2), 1 * 3 + 2 = 5.
    const Value samples[] = {7, 2.5f, std::string("seven")};
    int n = 0;
    {
        SettingsStore store(Dir());
        for (const auto& from : samples) {
            for (const auto& to : samples) {
                const std::string key = "key." + std::to_string(n++);
                Set(store, key, from);
                Set(store, key, to);
                ExpectHolds(store, key, to);
            }
        }
    }
    SettingsStore reopened(Dir());
    const auto all = reopened.All();
    ASSERT_EQ(all.size(), 9u);
    // The numbering restarts and the loops run in the same order, so each key meets the same pair
    // as when it was written.
    n = 0;
    for (const auto& from : samples) {
        for (const auto& to : samples) {
            (void)from;
            const std::string key = "key." + std::to_string(n++);
            ExpectHolds(reopened, key, to);
            auto entry = std::find_if(all.begin(), all.end(), [&](const auto& e) { return e.key == key; });
            ASSERT_NE(entry, all.end());
            // The stored type must follow the last write, which the listing shows directly and not
            // only through the getters.
            EXPECT_EQ(entry->type, TypeOf(to)) << key;
        }
    }
}

TEST_F(SettingsStoreTest, AllListsEveryEntrySortedByKeyWithItsValue) {
    SettingsStore store(Dir());
    // Written in the order b, c, a, so a listing in insertion order would fail.
    store.SetString("b.name", "Ana");
    store.SetFloat("c.volume", 0.75f);
    store.SetInt("a.level", 3);
    const auto all = store.All();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].key, "a.level");
    EXPECT_EQ(all[0].type, Type::Int);
    EXPECT_EQ(all[0].i, 3);
    EXPECT_EQ(all[1].key, "b.name");
    EXPECT_EQ(all[1].type, Type::String);
    EXPECT_EQ(all[1].s, "Ana");
    EXPECT_EQ(all[2].key, "c.volume");
    EXPECT_EQ(all[2].type, Type::Float);
    EXPECT_EQ(all[2].f, 0.75f);
}

TEST_F(SettingsStoreTest, HasKeyDeleteKeyAndDeleteAll) {
    {
        SettingsStore store(Dir());
        store.SetInt("a", 1);
        store.SetFloat("b", 2.f);
        store.SetString("c", "three");
        store.DeleteKey("b");
        // Deleting an unknown key does nothing and is no error, as the log check at the end
        // confirms.
        store.DeleteKey("never set");
        ExpectMissing(store, "b");
        ExpectHolds(store, "a", 1);
        ExpectHolds(store, "c", std::string("three"));
    }
    {
        SettingsStore store(Dir());
        ExpectMissing(store, "b");
        ExpectHolds(store, "a", 1);
        // The store stays usable after being emptied: "after" is written next and must be the only
        // entry on reopening.
        store.DeleteAll();
        EXPECT_TRUE(store.All().empty());
        ExpectMissing(store, "a");
        ExpectMissing(store, "c");
        store.SetInt("after", 5);
    }
    SettingsStore reopened(Dir());
    ASSERT_EQ(reopened.All().size(), 1u);
    ExpectHolds(reopened, "after", 5);
    EXPECT_FALSE(SettingsErrorLogged());
}

TEST_F(SettingsStoreTest, KeysAndValuesAreDataNeverSql) {
    // Quotes, placeholders, other scripts, an empty key and a key with a NUL inside. "nul" stands
    // beside "nul\0inside" (length 10 given explicitly) because a key cut at the NUL would make
    // the two collide.
    const std::vector<std::string> texts = {
        "O'Brien; DROP TABLE x",
        "Robert'); DROP TABLE settings;--",
        "\"double\" and 'single' quotes",
        "?1 ?2 :name @p $v",
        "100% %s %n",
        "Ana Lúcia",
        "пингвин",
        "名前",
        "emoji 🐦🌈",
        std::string("nul\0inside", 10),
        std::string("nul"),
        std::string(5000, 'k'),
        "",
    };
    {
        SettingsStore store(Dir());
        // Each value repeats its key, so values swapped between keys would show.
        for (const auto& t : texts) store.SetString(t, "value of " + t);
    }
    SettingsStore reopened(Dir());
    for (const auto& t : texts) ExpectHolds(reopened, t, "value of " + t);

    std::vector<std::string> expectedKeys = texts;
    // std::string sorts by unsigned bytes, so the listing has to use the same bytewise order, not
    // that of a language.
    std::sort(expectedKeys.begin(), expectedKeys.end());
    std::vector<std::string> keys;
    for (const auto& e : reopened.All()) keys.push_back(e.key);
    EXPECT_EQ(keys, expectedKeys);
    EXPECT_FALSE(SettingsErrorLogged());
}

TEST_F(SettingsStoreTest, SaveFoldsTheLogIntoTheMainFile) {
    SettingsStore store(Dir());
    store.SetInt("level", 12);
    store.SetString("name", "Ana");
    store.Save();
    // SQLite keeps its write-ahead log beside the database under this suffix. With the store still
    // open the log may remain, but must be empty.
    const fs::path wal = File().string() + "-wal";
    EXPECT_TRUE(!fs::exists(wal) || fs::file_size(wal) == 0);

    // The main file alone, without its log, must hold the values now.
    const fs::path copyDir = root_ / "copy";
    fs::create_directories(copyDir);
    // Copied while the store is open, so a value still sitting in the log would be missing from
    // the copy.
    fs::copy_file(File(), copyDir / SettingsStore::FileName());
    SettingsStore copy(copyDir.string());
    ExpectHolds(copy, "level", 12);
    ExpectHolds(copy, "name", std::string("Ana"));
}

TEST_F(SettingsStoreTest, WriteSurvivesProcessKilledRightAfterIt) {
    struct Case {
        const char* name;
        // Runs in the child process, which dies right after it; check runs in the parent on a
        // reopened store.
        std::function<void(SettingsStore&)> write;
        std::function<void(SettingsStore&)> check;
    };
    const Case cases[] = {
        {"SetInt", [](SettingsStore& s) { s.SetInt("level", 7); },
         [](SettingsStore& s) { ExpectHolds(s, "level", 7); }},
        {"SetFloat", [](SettingsStore& s) { s.SetFloat("volume", 0.3f); },
         [](SettingsStore& s) { ExpectHolds(s, "volume", 0.3f); }},
        {"SetString", [](SettingsStore& s) { s.SetString("name", "Zé"); },
         [](SettingsStore& s) { ExpectHolds(s, "name", std::string("Zé")); }},
        {"replace type", [](SettingsStore& s) { s.SetString("existing", "now text"); },
         [](SettingsStore& s) { ExpectHolds(s, "existing", std::string("now text")); }},
        {"DeleteKey", [](SettingsStore& s) { s.DeleteKey("existing"); },
         [](SettingsStore& s) { ExpectMissing(s, "existing"); }},
        {"DeleteAll", [](SettingsStore& s) { s.DeleteAll(); },
         [](SettingsStore& s) { EXPECT_TRUE(s.All().empty()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from a fresh store that holds only "existing", which the replace and
        // delete cases need.
        fs::remove_all(Dir());
        { SettingsStore(Dir()).SetInt("existing", 1); }

        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child opens its own store after the fork; an SQLite connection must not be
            // carried across one.
            SettingsStore store(Dir());
            // _exit skips destructors and exit handlers, so the child never runs on into the
            // parent's test program.
            if (!store.IsPersistent()) _exit(3);
            c.write(store);
            // SIGKILL cannot be caught, so no destructor gets to close the database or fold in its
            // log. The exit below is reached only if the signal fails.
            kill(getpid(), SIGKILL);
            _exit(4);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Only death by that signal counts. An exit code would show up in the raw status shifted
        // by eight bits: 3 prints as 768 and 4 as 1024.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
        // The store was never closed, so the write lives only in the log it left behind.
        ASSERT_TRUE(fs::exists(File().string() + "-wal"));

        // Opening has to recover the write from the log the dead process left.
        SettingsStore reopened(Dir());
        c.check(reopened);
    }
}

TEST_F(SettingsStoreTest, FileThatIsNotADatabaseIsMovedAsideAndStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // From plainly foreign to nearly plausible: the last has the 16-byte signature SQLite files
    // begin with, then 8176 random bytes, 8192 together, so checking the signature alone would not
    // be enough.
    const Case cases[] = {
        {"text file", "level=3\nname=Ana\nthis is not a database\n"},
        {"random bytes", RandomBytes(8192, 1)},
        {"database header then garbage", std::string("SQLite format 3\0", 16) + RandomBytes(8176, 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Dir());
        fs::create_directories(Dir());
        WriteBytes(File(), c.bytes);
        Log::Clear();
        {
            SettingsStore store(Dir());
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_TRUE(store.All().empty());
            ExpectMissing(store, "level");
            // The error must name the file, so that a user can tell which one was affected.
            EXPECT_TRUE(Log::Contains(File().string(), LogLevel::Error));
            store.SetInt("level", 4);
        }
        ASSERT_TRUE(fs::exists(Aside(1)));
        // Compared inside EXPECT_TRUE so that a failure does not print kilobytes of binary data.
        EXPECT_TRUE(Bytes(Aside(1)) == c.bytes) << "moved-aside file differs from the original";

        // Cleared so that the check below covers the reopening alone: the replacement file must
        // open without another error.
        Log::Clear();
        SettingsStore reopened(Dir());
        ExpectHolds(reopened, "level", 4);
        EXPECT_FALSE(SettingsErrorLogged());
    }
}

TEST_F(SettingsStoreTest, EarlierMovedAsideFilesAreKept) {
    fs::create_directories(Dir());
    // The first name is taken, so the newly damaged file has to go to number 2 and must not
    // overwrite the earlier one.
    WriteBytes(Aside(1), "first damaged store");
    WriteBytes(File(), "second damaged store");
    SettingsStore store(Dir());
    EXPECT_TRUE(store.All().empty());
    EXPECT_EQ(Bytes(Aside(1)), "first damaged store");
    EXPECT_EQ(Bytes(Aside(2)), "second damaged store");
}

TEST_F(SettingsStoreTest, DamagedRealDatabaseIsMovedAside) {
    struct Case {
        const char* name;
        std::function<void(std::string&)> damage;
        bool movedAside;
    };
    // The SQLite header is 100 bytes, so 50 cuts into it. The next two cuts lose whole pages.
    // Overwriting starts at 3 * 4096 = 12,288, the fourth page, and leaves size and header intact,
    // so only a look at the content can find it.
    const Case cases[] = {
        {"truncated inside the header", [](std::string& b) { b.resize(50); }, true},
        {"truncated to the first page", [](std::string& b) { b.resize(4096); }, true},
        {"truncated to half", [](std::string& b) { b.resize(b.size() / 2); }, true},
        {"page overwritten", [](std::string& b) { b.replace(3 * 4096, 4096, RandomBytes(4096, 3)); }, true},
        // An empty file is what SQLite itself creates for a new database: nothing is lost.
        {"truncated to nothing", [](std::string& b) { b.clear(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Dir());
        WriteLargeStore();
        // A leftover log could restore pages on opening and hide the damage done below.
        ASSERT_FALSE(fs::exists(File().string() + "-wal"));
        std::string bytes = Bytes(File());
        // Over eight pages, so the fourth page lies well inside the file and half of it is still
        // several pages.
        ASSERT_GT(bytes.size(), 8 * 4096u);
        c.damage(bytes);
        WriteBytes(File(), bytes);
        Log::Clear();

        SettingsStore store(Dir());
        EXPECT_TRUE(store.IsPersistent());
        // Nothing of the damaged store is used, not even entries on pages that are still intact.
        EXPECT_TRUE(store.All().empty());
        EXPECT_EQ(store.GetString("key.1", kStringSentinel), kStringSentinel);
        EXPECT_EQ(fs::exists(Aside(1)), c.movedAside);
        EXPECT_EQ(Log::Contains(File().string(), LogLevel::Error), c.movedAside);
        if (c.movedAside) {
            // bytes holds the content after the damage, which is what must have been kept.
            EXPECT_TRUE(Bytes(Aside(1)) == bytes) << "moved-aside file differs from the damaged one";
        }
        store.SetInt("fresh", 1);
        ExpectHolds(store, "fresh", 1);
    }
}

// Runs SQL on a database file directly, the way another program would have written it.
void ExecOnFile(const fs::path& path, const char* sql) {
    // Creates the file if it is absent, though not its folder. The function returns void because
    // ASSERT_EQ can only be used in such functions.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.string().c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // error stays null when the statement succeeds, and sqlite3_free accepts null.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Runs a query whose first column is a number and returns it, or -1 if the file cannot be opened
// or the query yields no row. Opening read-only keeps it from creating a missing file, so a wrong
// path gives -1 and not an empty database.
int CountRows(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    int count = -1;
    if (sqlite3_open_v2(path.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_exec(db, sql, [](void* out, int, char** values, char**) {
            *static_cast<int*>(out) = values[0] ? std::atoi(values[0]) : -1;
            // Zero tells sqlite3_exec to go on; another value would abort the query.
            return 0;
        }, &count, nullptr);
    }
    // Needed after a failed open too, since SQLite usually hands out a handle even then; closing
    // null does nothing.
    sqlite3_close(db);
    return count;
}

TEST_F(SettingsStoreTest, DatabaseWithoutOurTableGetsTheTableAndKeepsItsOwn) {
    fs::create_directories(Dir());
    // A healthy database that merely lacks the settings table is no damage, so it is extended in
    // place.
    ExecOnFile(File(), "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('keep me');");
    {
        SettingsStore store(Dir());
        EXPECT_TRUE(store.All().empty());
        store.SetInt("level", 2);
    }
    SettingsStore reopened(Dir());
    ExpectHolds(reopened, "level", 2);
    EXPECT_FALSE(fs::exists(Aside(1)));
    EXPECT_FALSE(SettingsErrorLogged());
    EXPECT_EQ(CountRows(File(), "SELECT count(*) FROM notes WHERE text = 'keep me'"), 1);
}

TEST_F(SettingsStoreTest, SettingsTableOfAnotherShapeMovesTheFileAside) {
    fs::create_directories(Dir());
    // The table has the expected name but other columns, so the file is sound for SQLite and still
    // unusable for the store.
    ExecOnFile(File(), "CREATE TABLE settings (name TEXT, data BLOB); INSERT INTO settings VALUES ('a', x'01');");
    {
        SettingsStore store(Dir());
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_TRUE(store.All().empty());
        EXPECT_TRUE(Log::Contains(File().string(), LogLevel::Error));
        store.SetInt("level", 2);
    }
    // The row is still readable in the renamed file, so its data was neither converted nor
    // dropped.
    EXPECT_EQ(CountRows(Aside(1), "SELECT count(*) FROM settings WHERE name = 'a'"), 1);
    SettingsStore reopened(Dir());
    ExpectHolds(reopened, "level", 2);
}

TEST_F(SettingsStoreTest, UnwritableLocationFallsBackToMemory) {
    struct Case {
        const char* name;
        // Builds the obstacle under root, which the loop empties before each case.
        std::function<std::string(const fs::path& root)> prepare;  // gives the data folder to use
        std::string logged;                                         // part of the logged error
    };
    const Case cases[] = {
        {"folder below a regular file",
         [](const fs::path& root) {
             WriteBytes(root / "plain", "x");
             return (root / "plain" / "data").string();
         },
         "plain"},
        {"data folder is a regular file",
         [](const fs::path& root) {
             WriteBytes(root / "plain", "x");
             return (root / "plain").string();
         },
         "plain"},
        {"store file is a folder",
         [](const fs::path& root) {
             // A folder already has the store's file name, so the data folder is fine but the file
             // cannot be opened.
             fs::create_directories(root / "data" / SettingsStore::FileName());
             return (root / "data").string();
         },
         SettingsStore::FileName()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root_);
        fs::create_directories(root_);
        const std::string dataDir = c.prepare(root_);
        Log::Clear();

        SettingsStore store(dataDir);
        // The store reports that it will not last, yet must go on serving reads and writes from
        // memory.
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_TRUE(Log::Contains(c.logged, LogLevel::Error));
        store.SetInt("level", 9);
        store.SetString("name", "Ana");
        ExpectHolds(store, "level", 9);
        ExpectHolds(store, "name", std::string("Ana"));
        EXPECT_EQ(store.All().size(), 2u);
        // Has nothing to write to here and must simply return, with the values still in place.
        store.Save();
        // A second store on the same folder finds nothing, so the first kept its values to itself.
        EXPECT_EQ(SettingsStore(dataDir).GetInt("level", kIntSentinel), kIntSentinel);
    }
    // Nothing healthy was taken for damage and renamed.
    EXPECT_TRUE(fs::is_directory(root_ / "data" / SettingsStore::FileName()));
}

TEST_F(SettingsStoreTest, LockedHealthyFileIsNeverMovedAside) {
    fs::create_directories(Dir());
    { SettingsStore(Dir()).SetInt("level", 5); }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(File().string().c_str(), &holder), SQLITE_OK);
    // BEGIN EXCLUSIVE alone would still let others read a database in write-ahead mode; the
    // exclusive locking mode shuts them out completely.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        SettingsStore blocked(Dir());
        // Even reading is impossible here, which must count as unavailable and not as corrupt: the
        // healthy file keeps its name and its value.
        EXPECT_FALSE(blocked.IsPersistent());
        EXPECT_TRUE(Log::Contains(File().string(), LogLevel::Error));
    }
    // The lock has to go before the store is opened again below.
    sqlite3_exec(holder, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    EXPECT_FALSE(fs::exists(Aside(1)));
    SettingsStore reopened(Dir());
    EXPECT_TRUE(reopened.IsPersistent());
    ExpectHolds(reopened, "level", 5);
}

// Makes a path unwritable even for root (which chmod does not stop): the immutable flag, or plain
// modes for an ordinary user. False when neither can be had here.
bool SetUnwritable(const fs::path& path, bool on) {
    if (getuid() != 0) {
        std::error_code ec;
        // Removes write permission for everybody, but gives back only the owner's, which is enough
        // to clean up.
        fs::permissions(path, on ? fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write : fs::perms::owner_write,
                        on ? fs::perm_options::remove : fs::perm_options::add, ec);
        return !ec;
    }
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    // The flags are read first and a single bit changed, so others on the file are kept. If
    // reading them fails, nothing is written.
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    close(fd);
    return ok;
}

TEST_F(SettingsStoreTest, ReadOnlyDataFolderHonoursWhatItHolds) {
    {
        SettingsStore store(Dir());
        store.SetInt("audio_state", 1);
        store.SetString("name", "Ana");
    }
    // The file comes first and the folder second. If the folder cannot be changed, the file is
    // released again before the skip, or TearDown could not delete it.
    if (!SetUnwritable(File(), true) || !SetUnwritable(Dir(), true)) {
        SetUnwritable(File(), false);
        GTEST_SKIP() << "no way to make a folder read-only here";
    }
    {
        SettingsStore store(Dir());
        // Unlike the locations that cannot be used at all, this one can still be read, so its
        // values are served although nothing new will be kept.
        EXPECT_FALSE(store.IsPersistent());
        ExpectHolds(store, "audio_state", 1);
        ExpectHolds(store, "name", std::string("Ana"));
        EXPECT_TRUE(Log::Contains("read-only", LogLevel::Error));
        EXPECT_TRUE(Log::Contains("using what it holds", LogLevel::Error));
        // That is SQLite's text for SQLITE_OK; finding it would mean that the logged message gave
        // no real cause.
        EXPECT_FALSE(Log::ContainsAny("not an error"));
        // Changes live on top, in memory.
        store.SetInt("audio_state", 0);
        ExpectHolds(store, "audio_state", 0);
        // Still two entries: the changed value replaces the one from the file and is not listed
        // beside it.
        EXPECT_EQ(store.All().size(), 2u);
    }
    // Made writable again both for the reopening below and so that TearDown can remove the folder.
    SetUnwritable(Dir(), false);
    SetUnwritable(File(), false);
    SettingsStore reopened(Dir());
    EXPECT_TRUE(reopened.IsPersistent());
    // The file still says 1; the 0 set in memory ended with that store.
    ExpectHolds(reopened, "audio_state", 1);
}

TEST_F(SettingsStoreTest, StoreLockedByAWriterHonoursWhatItHolds) {
    {
        SettingsStore store(Dir());
        store.SetInt("audio_state", 1);
    }
    // Another program holds a write transaction on a store kept with a rollback journal: it can be
    // read but not turned to write-ahead logging nor written.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(File().string().c_str(), &holder), SQLITE_OK);
    // Leaving write-ahead mode needs the database to itself, so the store above is closed first.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA journal_mode = DELETE;", nullptr, nullptr, nullptr), SQLITE_OK);
    // BEGIN IMMEDIATE reserves writing but still lets others read the committed state. The pending
    // row stays open in this transaction, to show that it is not picked up.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE; INSERT INTO settings VALUES ('pending', 0, 3);", nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        SettingsStore store(Dir());
        EXPECT_FALSE(store.IsPersistent());
        ExpectHolds(store, "audio_state", 1);
        ExpectMissing(store, "pending");  // never committed
        // The message must give the lock as the reason, apart from the read-only case above.
        EXPECT_TRUE(Log::Contains("locked by another program", LogLevel::Error));
        EXPECT_TRUE(Log::Contains("using what it holds", LogLevel::Error));
        store.SetInt("level", 4);
        ExpectHolds(store, "level", 4);
    }
    // Drops the pending row and releases the lock, so the next store can write again.
    sqlite3_exec(holder, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    SettingsStore reopened(Dir());
    EXPECT_TRUE(reopened.IsPersistent());
    ExpectHolds(reopened, "audio_state", 1);
    // Set while the store was locked, it lived only in memory, and the lock did not get the file
    // renamed.
    ExpectMissing(reopened, "level");
    EXPECT_FALSE(fs::exists(Aside(1)));
}

}  // namespace
