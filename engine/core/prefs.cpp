/*
 * Forwards each call to the settings store of the current engine. The store is looked up on every
 * call and no pointer is kept, so a call follows whichever engine is current at that moment. A
 * missing engine and an engine without a store are treated alike.
 */
#include "engine/core/prefs.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/settings_store.h"

namespace vexa {
namespace {
SettingsStore* store() {
    Engine* e = Engine::currentOrNull();
    return e ? e->settings() : nullptr;
}
void NoStore(const std::string& key) { Log::Warning("no settings store: '" + key + "' not written"); }
}  // namespace

int Prefs::GetInt(const std::string& key, int def) { return store() ? store()->GetInt(key, def) : def; }
float Prefs::GetFloat(const std::string& key, float def) { return store() ? store()->GetFloat(key, def) : def; }
std::string Prefs::GetString(const std::string& key, const std::string& def) {
    return store() ? store()->GetString(key, def) : def;
}
void Prefs::SetInt(const std::string& key, int value) {
    if (store()) store()->SetInt(key, value); else NoStore(key);
}
void Prefs::SetFloat(const std::string& key, float value) {
    if (store()) store()->SetFloat(key, value); else NoStore(key);
}
void Prefs::SetString(const std::string& key, const std::string& value) {
    if (store()) store()->SetString(key, value); else NoStore(key);
}
void Prefs::SetStrings(const std::vector<std::pair<std::string, std::string>>& values) {
    // Without a store, one warning stands for the whole batch and names its first key. The empty
    // check keeps front() off an empty vector.
    if (store()) store()->SetStrings(values);
    else if (!values.empty()) NoStore(values.front().first);
}
bool Prefs::HasKey(const std::string& key) { return store() && store()->HasKey(key); }
// Unlike the setters, this and Save stay silent when there is no store.
void Prefs::DeleteKey(const std::string& key) {
    if (store()) store()->DeleteKey(key);
}
void Prefs::Save() {
    if (store()) store()->Save();
}

}  // namespace vexa
