/*
 * Turns the running engine's scenes into one JSON value, does the same for the stored settings,
 * and writes such a value to a file. DumpScenes records the clock and screen size, then hands each
 * loaded scene to DumpScene, which starts DumpObject at each root. The objects of a scene land in
 * one flat array, a parent ahead of its children, instead of nested objects. Nothing is cached, so
 * each dump shows the current engine as it is at the time of the call.
 */
#include "app/scene_dump.h"

#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/core/settings_store.h"

namespace pombo {
namespace {

nlohmann::json Vec(vexa::Vec3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }

// Appends this object and then its subtree to the same array, depth first. Inactive objects are
// not filtered out, so testers can tell a hidden object from a missing one.
void DumpObject(const vexa::GameObject& go, const std::string& sceneName, nlohmann::json& out) {
    nlohmann::json o;
    o["scene"] = sceneName;
    o["path"] = go.Path();
    o["name"] = go.name();
    o["tag"] = go.tag();
    o["layer"] = go.layer();
    o["activeSelf"] = go.activeSelf();
    o["activeInHierarchy"] = go.activeInHierarchy();
    const vexa::Transform& t = go.transform();
    o["localPosition"] = Vec(t.localPosition());
    o["position"] = Vec(t.position());
    o["localEulerAngles"] = Vec(t.localEulerAngles());
    o["localScale"] = Vec(t.localScale());
    // The key is left out when the object is inactive or has no centre on the screen. The engine
    // counts y from the bottom, hence the subtraction: on a screen 1920 high, y 1900 becomes 20.
    if (go.activeInHierarchy())
        if (auto c = vexa::Screen::CenterOf(go)) o["screen"] = {c->x, vexa::Screen::height() - c->y};
    nlohmann::json transformState = nlohmann::json::object();
    t.DumpState(transformState);
    // Present only when the transform wrote something, so readers must treat the key as optional.
    if (!transformState.empty()) o["rect"] = transformState;
    nlohmann::json comps = nlohmann::json::array();
    for (const auto& c : go.components()) {
        // A destroyed component can still sit in the list, and must not be reported as live.
        if (c->destroyed()) continue;
        nlohmann::json cj;
        cj["type"] = c->TypeName();
        cj["enabled"] = c->enabled();
        nlohmann::json state = nlohmann::json::object();
        c->DumpState(state);
        if (!state.empty()) cj["state"] = state;
        comps.push_back(std::move(cj));
    }
    o["components"] = std::move(comps);
    out.push_back(std::move(o));
    for (vexa::Transform* child : t.children()) DumpObject(child->gameObject(), sceneName, out);
}

void DumpScene(const vexa::Scene& scene, bool active, nlohmann::json& scenes) {
    nlohmann::json s;
    s["name"] = scene.name();
    s["path"] = scene.path();
    s["buildIndex"] = scene.buildIndex();
    s["active"] = active;
    nlohmann::json objects = nlohmann::json::array();
    for (vexa::GameObject* root : scene.GetRootGameObjects()) DumpObject(*root, scene.name(), objects);
    s["objects"] = std::move(objects);
    scenes.push_back(std::move(s));
}

}  // namespace

nlohmann::json DumpScenes() {
    vexa::Engine& e = vexa::Engine::current();
    nlohmann::json root;
    root["frame"] = e.time().frameCount;
    root["time"] = e.time().time;
    root["timeScale"] = e.time().timeScale;
    root["screen"] = {vexa::Screen::width(), vexa::Screen::height()};
    nlohmann::json scenes = nlohmann::json::array();
    for (vexa::Scene* s : e.loadedScenes()) DumpScene(*s, s == e.activeScene(), scenes);
    // The persistent scene comes last, is never marked active, and is left out while it has no
    // root objects.
    if (!e.persistentScene().GetRootGameObjects().empty()) DumpScene(e.persistentScene(), false, scenes);
    root["scenes"] = std::move(scenes);
    return root;
}

nlohmann::json DumpSettings() {
    nlohmann::json out = nlohmann::json::object();
    vexa::SettingsStore* store = vexa::Engine::current().settings();
    // Without a store the result is an empty object, not null, so callers can iterate it either
    // way.
    if (!store) return out;
    for (const auto& entry : store->All()) {
        using T = vexa::SettingsStore::Entry::Type;
        switch (entry.type) {
            // The type is written beside the value because a bare JSON number would not reliably
            // tell an int setting from a float one.
            case T::Int: out[entry.key] = {{"type", "int"}, {"value", entry.i}}; break;
            case T::Float: out[entry.key] = {{"type", "float"}, {"value", entry.f}}; break;
            case T::String: out[entry.key] = {{"type", "string"}, {"value", entry.s}}; break;
        }
    }
    return out;
}

// Replaces an existing file. The error pointer may be null, and is filled only when the file
// cannot be opened.
bool WriteJsonFile(const std::string& path, const nlohmann::json& json, std::string* error) {
    std::ofstream f(path, std::ios::trunc);
    if (!f) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    // Invalid UTF-8 in a name must not stop a dump.
    f << json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return static_cast<bool>(f);
}

}  // namespace pombo
