#pragma once
// The loaded scenes: loading and unloading them, the active scene, the scene that survives loads,
// moving object trees between scenes and the scene-loaded listeners.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace vexa {

class Engine;
class GameObject;

class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    SceneCatalogue& catalogue() { return catalogue_; }
    // A build scene name, a build position written as digits, or a ".vexa" address.
    SceneLoadOperationPtr LoadSceneAsync(const std::string& key, LoadSceneMode mode = LoadSceneMode::Single);
    SceneLoadOperationPtr LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    AsyncOperationPtr UnloadSceneAsync(Scene* scene);
    AsyncOperationPtr UnloadSceneAsync(const SceneLoadOperationPtr& handle);
    // Builds a scene now from a builder (tests, the driver's bootstrap); Single unloads the others.
    Scene* LoadSceneNow(const std::string& key, LoadSceneMode mode = LoadSceneMode::Single);
    Scene& CreateEmptyScene(const std::string& name);
    Scene* activeScene() const { return activeScene_.get(); }
    bool SetActiveScene(Scene* scene);
    std::vector<Scene*> loadedScenes() const;  // in load order, without the persistent scene
    Scene* FindLoadedScene(const std::string& nameOrPath) const;
    Scene& persistentScene() { return *persistent_; }
    bool HasPendingOperations() const { return !loadOps_.empty() || !unloadOps_.empty(); }
    // Called after a scene's objects are created and active, before their Start.
    int AddSceneLoadedListener(std::function<void(Scene&, LoadSceneMode)> listener);
    void RemoveSceneLoadedListener(int token);
    // Frames a load spends going from 0 to 0.9.
    static constexpr int kLoadFrames = 3;

    // The scene new objects go into: the one being built, else the active one.
    Scene& creationScene();
    // Hands an object tree to another scene (a parent there, or surviving loads).
    void MoveToScene(GameObject& root, Scene& scene);
    // End of frame: finishes the queued unloads, then moves the loads on.
    void RunOperations();
    // Shutting down: every scene goes, the persistent one last.
    void UnloadAll();

private:
    SceneLoadOperationPtr MakeLoadOperation(const std::string& key, LoadSceneMode mode);  // failed when unknown
    void BuildScene(SceneLoadOperation& op);
    void UnloadNow(Scene& scene);
    void PickNextActive(const Scene& leaving);

    Engine& engine_;
    SceneCatalogue catalogue_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Ref<Scene> activeScene_;
    Scene* building_ = nullptr;
    int nextSceneHandle_ = 1;
    std::vector<SceneLoadOperationPtr> loadOps_;
    struct UnloadOp {
        AsyncOperationPtr op;
        Ref<Scene> scene;
    };
    std::vector<UnloadOp> unloadOps_;
    std::vector<std::pair<int, std::function<void(Scene&, LoadSceneMode)>>> sceneLoaded_;
    int nextListener_ = 1;
};

}  // namespace vexa
