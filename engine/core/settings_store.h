#pragma once
// Persistent key/value settings (player preferences) kept in one SQLite file in the data folder.
//
// One value per key; a key holds an int, a float or a string, and setting it with another type
// replaces the value and its type. Reading a key as another type gives the default. Every write is
// its own committed transaction (WAL, synchronous=FULL), so a value is on disk when SetX returns.
//
// A damaged or foreign file is moved aside as "settings.sqlite.corrupt-N" and the store starts empty;
// a data folder that cannot be written gives an in-memory store. A store file that cannot be written
// (read-only, or locked by another program) is read into that in-memory store, so what it holds is
// honoured and changes are kept in memory on top. All are logged as errors and the caller keeps
// working either way.
//
// Not thread-safe: one store, used from the main thread only.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vexa {

class SettingsStore {
public:
    struct Entry {
        std::string key;
        enum class Type { Int, Float, String } type = Type::Int;
        int i = 0;
        float f = 0.f;
        std::string s;
    };

    explicit SettingsStore(std::string dataDir);
    ~SettingsStore();
    SettingsStore(SettingsStore&&) noexcept;
    SettingsStore& operator=(SettingsStore&&) noexcept;
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Name of the store file inside the data folder.
    static std::string FileName();

    int GetInt(const std::string& key, int def = 0);
    float GetFloat(const std::string& key, float def = 0.f);
    std::string GetString(const std::string& key, std::string def = "");

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    // Several strings in one transaction: after a crash either all of them are stored or none.
    void SetStrings(const std::vector<std::pair<std::string, std::string>>& values);

    bool HasKey(const std::string& key);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Writes are already durable; this only folds the write-ahead log into the main file.
    void Save();

    // Every entry, sorted by key (byte order).
    std::vector<Entry> All() const;

    // Path of the store file, and false when the store fell back to memory.
    const std::string& Path() const;
    bool IsPersistent() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vexa
