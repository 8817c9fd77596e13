/*
 * Holds the object lists of a scene and the catalogue that scene builders are looked up in. A
 * scene owns its objects through objects_, while roots_ only points at some of them, so the two
 * lists have to be kept in step by the callers. The catalogue keeps build scenes by position and
 * addressed scenes by address, and Resolve searches both from a single text key.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <cctype>

#include "engine/core/game_object.h"

namespace vexa {

Scene::Scene(int handle, std::string name, std::string path, int buildIndex)
    : handle_(handle), name_(std::move(name)), path_(std::move(path)), buildIndex_(buildIndex) {}

// Defined here because destroying objects_ needs the full GameObject type, which the header only
// declares.
Scene::~Scene() = default;

void Scene::RemoveRoot(const GameObject& root) { roots_.erase(std::remove(roots_.begin(), roots_.end(), &root), roots_.end()); }

std::vector<std::unique_ptr<GameObject>> Scene::TakeObjects(const std::unordered_set<GameObject*>& which) {
    std::vector<std::unique_ptr<GameObject>> taken;
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [&](std::unique_ptr<GameObject>& p) {
                                      if (!which.count(p.get())) return false;
                                      // Ownership moves out before the emptied slot is erased, so
                                      // the objects live on at the same addresses. roots_ is left
                                      // to the caller.
                                      taken.push_back(std::move(p));
                                      return true;
                                  }),
                   objects_.end());
    return taken;
}

int SceneCatalogue::AddBuildScene(std::string name, SceneBuilder build) {
    int index = static_cast<int>(build_.size());
    build_.push_back({std::move(name), {}, index, std::move(build)});
    return index;
}

void SceneCatalogue::AddAddressedScene(std::string address, SceneBuilder build) {
    // Without a slash, npos + 1 wraps to 0 and the whole address is the file name.
    // "levels/cave.vexa" gives "cave.vexa" and then the name "cave".
    std::string file = address.substr(address.find_last_of('/') + 1);
    auto dot = file.rfind(".vexa");
    std::string name = dot == std::string::npos ? file : file.substr(0, dot);
    // Registering an address again replaces its entry.
    addressed_[address] = {name, address, -1, std::move(build)};
}

const SceneCatalogue::Entry* SceneCatalogue::FindByName(const std::string& name) const {
    for (const auto& e : build_)
        if (e.name == name) return &e;
    return nullptr;
}

const SceneCatalogue::Entry* SceneCatalogue::FindByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(build_.size())) return nullptr;
    // Points into build_, so it holds only until the next AddBuildScene, which may move the
    // vector.
    return &build_[static_cast<size_t>(index)];
}

const SceneCatalogue::Entry* SceneCatalogue::FindByAddress(const std::string& address) const {
    auto it = addressed_.find(address);
    return it == addressed_.end() ? nullptr : &it->second;
}

// Address comes first, then name, then position: "2" means a scene named "2" if there is one, and
// otherwise the third build scene.
const SceneCatalogue::Entry* SceneCatalogue::Resolve(const std::string& key) const {
    if (const Entry* e = FindByAddress(key)) return e;
    if (const Entry* e = FindByName(key)) return e;
    // At most five digits, so std::stoi cannot overflow.
    if (!key.empty() && key.size() < 6) {
        bool digits = true;
        for (char c : key) digits = digits && std::isdigit(static_cast<unsigned char>(c));
        if (digits) return FindByIndex(std::stoi(key));
    }
    return nullptr;
}

}  // namespace vexa
