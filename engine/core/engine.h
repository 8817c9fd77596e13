#pragma once
// The running engine: scenes and their objects, the frame loop, time, input, sequences and the
// services the app reaches through it. One engine runs at a time (Engine::current()).
//
// One frame: time → input → services polled → Starts due → fixed steps (physics, FixedUpdate) →
// Update → sequences → systems (animators, particles, UI) → LateUpdate → render → end-of-frame
// sequences → destruction → scene operations.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/core/sequence_scheduler.h"
#include "engine/core/time.h"

namespace vexa {

class SettingsStore;

// An engine subsystem that takes part in the frame (physics, animators, UI, renderer, web requests).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void OnFrameStart() {}          // after input; completions of outside work resume here
    virtual void OnFixedStep(float dt) {}   // after the components' FixedUpdate: physics and contacts
    virtual void OnAfterUpdate() {}         // after Update and the sequences
    virtual void OnRender() {}
    virtual void OnFrameEnd() {}
    virtual bool busy() const { return false; }  // work pending (the driver's settle waits for it)
    virtual int order() const { return 0; }      // lower runs first within a phase
};

class Engine {
public:
    explicit Engine(std::shared_ptr<TimeSource> timeSource = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* currentOrNull() { return current_; }

    // ---- the frame ----
    void Step();
    TimeState& time() { return time_; }
    TimeSource& timeSource() { return *timeSource_; }
    Input& input() { return input_; }
    SequenceScheduler& sequences() { return sequences_; }

    // ---- systems and services ----
    void AddSystem(FrameSystem* system);
    void RemoveSystem(FrameSystem* system);
    // Owned services, found by type (web requests, analytics, device, audio...).
    template <class T>
    T& SetService(std::unique_ptr<T> service) {
        T& ref = *service;
        services_[typeid(T)] = std::shared_ptr<void>(std::move(service));
        return ref;
    }
    template <class T>
    T* FindService() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    void SetSettings(SettingsStore* settings) { settings_ = settings; }
    SettingsStore* settings() const { return settings_; }

    // ---- scenes ----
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
    Scene& persistentScene();
    bool HasPendingSceneOperations() const { return !loadOps_.empty() || !unloadOps_.empty(); }
    // Called after a scene's objects are created and active, before their Start.
    int AddSceneLoadedListener(std::function<void(Scene&, LoadSceneMode)> listener);
    void RemoveSceneLoadedListener(int token);
    // Frames a load spends going from 0 to 0.9.
    static constexpr int kLoadFrames = 3;

    // ---- app notifications ----
    void NotifyPause(bool paused);
    void NotifyQuit();
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // True while any system, scene operation or input is still pending.
    bool busy() const;

    // ---- used by objects and components ----
    Scene& creationScene();
    void OnObjectCreated(GameObject& object);
    void OnComponentAttached(Component& component);
    void OnActiveChanged(GameObject& object);
    void OnComponentEnabledChanged(Component& component);
    void QueueDestroy(GameObject& object, float delay);
    void QueueDestroy(Component& component, float delay);
    void DestroyObjectNow(GameObject& object);
    // Hands an object tree to another scene (a parent there, or surviving loads).
    void MoveToScene(GameObject& root, Scene& scene);
    // While held, new objects wait to be activated until the outermost hold ends (scene builds, templates).
    class DeferActivation {
    public:
        DeferActivation();
        ~DeferActivation();
        DeferActivation(const DeferActivation&) = delete;
        DeferActivation& operator=(const DeferActivation&) = delete;
    };

private:
    void RunStarts();
    void RunFixedSteps(const std::vector<FrameSystem*>& systems);
    void RunDestroys();
    void RunSceneOperations();
    void ActivateComponents(GameObject& object);
    void DeactivateComponents(GameObject& object);
    void SetHierarchyActive(GameObject& object, bool active);
    void DestroyComponentNow(Component& component);
    SceneLoadOperationPtr MakeLoadOperation(const std::string& key, LoadSceneMode mode);  // failed when unknown
    void BuildScene(SceneLoadOperation& op);
    void UnloadNow(Scene& scene);
    void Register(Component& component);
    void Unregister(Component& component);
    void CompactRegistry();
    std::vector<FrameSystem*> SortedSystems() const;

    static Engine* current_;
    std::shared_ptr<TimeSource> timeSource_;
    double startReal_ = 0, lastReal_ = 0;
    TimeState time_;
    float fixedAccumulator_ = 0;
    int64_t fixedSteps_ = 0;
    Input input_;
    SequenceScheduler sequences_;
    SceneCatalogue catalogue_;
    SettingsStore* settings_ = nullptr;
    std::vector<FrameSystem*> systems_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;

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

    std::vector<Component*> registry_;  // awoken components in creation order; holes are null
    size_t registryHoles_ = 0;
    std::vector<Ref<Component>> pendingStart_;
    struct DelayedDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        float due;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    int deferDepth_ = 0;
    std::vector<Ref<GameObject>> deferred_;
    bool quitRequested_ = false;
    bool shuttingDown_ = false;
};

}  // namespace vexa
