#pragma once
// The running engine: the frame loop, activation and destruction of objects, time, input, sequences and
// the services the app reaches through it; its scenes are kept by its SceneManager. One engine runs at
// a time (Engine::current()).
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

#include "engine/core/frame_clock.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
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

    // ---- scenes (kept by the scene manager; these forward to it) ----
    SceneManager& scenes() { return scenes_; }
    SceneCatalogue& catalogue() { return scenes_.catalogue(); }
    SceneLoadOperationPtr LoadSceneAsync(const std::string& key, LoadSceneMode mode = LoadSceneMode::Single) {
        return scenes_.LoadSceneAsync(key, mode);
    }
    SceneLoadOperationPtr LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single) {
        return scenes_.LoadSceneAsync(buildIndex, mode);
    }
    AsyncOperationPtr UnloadSceneAsync(Scene* scene) { return scenes_.UnloadSceneAsync(scene); }
    AsyncOperationPtr UnloadSceneAsync(const SceneLoadOperationPtr& handle) { return scenes_.UnloadSceneAsync(handle); }
    Scene* LoadSceneNow(const std::string& key, LoadSceneMode mode = LoadSceneMode::Single) {
        return scenes_.LoadSceneNow(key, mode);
    }
    Scene& CreateEmptyScene(const std::string& name) { return scenes_.CreateEmptyScene(name); }
    Scene* activeScene() const { return scenes_.activeScene(); }
    bool SetActiveScene(Scene* scene) { return scenes_.SetActiveScene(scene); }
    std::vector<Scene*> loadedScenes() const { return scenes_.loadedScenes(); }
    Scene* FindLoadedScene(const std::string& nameOrPath) const { return scenes_.FindLoadedScene(nameOrPath); }
    Scene& persistentScene() { return scenes_.persistentScene(); }
    bool HasPendingSceneOperations() const { return scenes_.HasPendingOperations(); }
    int AddSceneLoadedListener(std::function<void(Scene&, LoadSceneMode)> listener) {
        return scenes_.AddSceneLoadedListener(std::move(listener));
    }
    void RemoveSceneLoadedListener(int token) { scenes_.RemoveSceneLoadedListener(token); }
    static constexpr int kLoadFrames = SceneManager::kLoadFrames;

    // ---- app notifications ----
    void NotifyPause(bool paused);
    void NotifyQuit();
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // True while any system, scene operation or input is still pending.
    bool busy() const;

    // ---- used by objects and components ----
    Scene& creationScene() { return scenes_.creationScene(); }
    void OnObjectCreated(GameObject& object);
    void OnComponentAttached(Component& component);
    void OnActiveChanged(GameObject& object);
    void OnComponentEnabledChanged(Component& component);
    void QueueDestroy(GameObject& object, float delay);
    void QueueDestroy(Component& component, float delay);
    void DestroyObjectNow(GameObject& object);
    // Hands an object tree to another scene (a parent there, or surviving loads).
    void MoveToScene(GameObject& root, Scene& scene) { scenes_.MoveToScene(root, scene); }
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
    void RunComponents(void (Component::*phase)());
    void SyncClock();  // copies the frame's values into the clock the sequences read
    void ActivateComponents(GameObject& object);
    void DeactivateComponents(GameObject& object);
    void SetHierarchyActive(GameObject& object, bool active);
    void DestroyComponentNow(Component& component);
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
    FrameClock clock_;
    Input input_;
    SequenceScheduler sequences_{clock_};
    SettingsStore* settings_ = nullptr;
    std::vector<FrameSystem*> systems_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;

    SceneManager scenes_{*this};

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
