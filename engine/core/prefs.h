#pragma once
// The settings store of the running engine, for components: ints, floats and strings under keys.
// Without a store (some unit tests) reads give the default and writes are dropped with a warning.
#include <string>
#include <utility>
#include <vector>

namespace vexa {

class Prefs {
public:
    static int GetInt(const std::string& key, int def = 0);
    static float GetFloat(const std::string& key, float def = 0.f);
    static std::string GetString(const std::string& key, const std::string& def = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    // All in one transaction: a crash leaves all of them or none.
    static void SetStrings(const std::vector<std::pair<std::string, std::string>>& values);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void Save();
};

}  // namespace vexa
