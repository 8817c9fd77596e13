#pragma once
// Scenes are code: a builder function creates a scene's objects. Build scenes are found by name or by
// position in the build list; addressed scenes by their ".vexa" address.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/async_operation.h"
#include "engine/core/ref.h"

namespace vexa {

class GameObject;

class Scene : public Lifetime {
public:
    Scene(int handle, std::string name, std::string path, int buildIndex);
    ~Scene();
    int handle() const { return handle_; }
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }  // the address, or "" for build scenes
    int buildIndex() const { return buildIndex_; }      // -1 for addressed scenes
    bool isLoaded() const { return loaded_; }
    const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }

private:
    friend class Engine;
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;
    void RemoveRoot(const GameObject& root);
    // Takes these objects out of the scene, in the scene's order.
    std::vector<std::unique_ptr<GameObject>> TakeObjects(const std::unordered_set<GameObject*>& which);

    int handle_;
    std::string name_, path_;
    int buildIndex_;
    bool loaded_ = false;
    bool unloading_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
};

enum class LoadSceneMode { Single, Additive };

using SceneBuilder = std::function<void(Scene&)>;

// The build list and the catalogue of addressed scenes.
class SceneCatalogue {
public:
    struct Entry {
        std::string name;
        std::string address;  // empty for build scenes
        int buildIndex = -1;
        SceneBuilder build;
    };
    // Appends to the build list; returns its position.
    int AddBuildScene(std::string name, SceneBuilder build);
    // Registers a ".vexa" address; the scene's name is the file name without the extension.
    void AddAddressedScene(std::string address, SceneBuilder build);
    const Entry* FindByName(const std::string& name) const;
    const Entry* FindByIndex(int buildIndex) const;
    const Entry* FindByAddress(const std::string& address) const;
    // Name, build position (as text) or address.
    const Entry* Resolve(const std::string& nameIndexOrAddress) const;
    const std::vector<Entry>& buildScenes() const { return build_; }
    const std::map<std::string, Entry>& addressedScenes() const { return addressed_; }

private:
    std::vector<Entry> build_;
    std::map<std::string, Entry> addressed_;
};

// The result of an addressed load: the scene instance, which the load can later be unloaded by.
class SceneLoadOperation : public AsyncOperation {
public:
    Scene* scene() const { return scene_.get(); }
    Ref<Scene> sceneRef() const { return scene_; }
    const std::string& key() const { return key_; }

private:
    friend class SceneManager;
    Ref<Scene> scene_;
    std::string key_;
    LoadSceneMode mode_ = LoadSceneMode::Single;
    const SceneCatalogue::Entry* entry_ = nullptr;
    int framesLoading_ = 0;
};
using SceneLoadOperationPtr = std::shared_ptr<SceneLoadOperation>;

}  // namespace vexa
