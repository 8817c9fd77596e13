/*
 * Owns the loaded scenes and carries out loading, unloading and moving objects between them.
 * Asynchronous requests only join loadOps_ or unloadOps_; RunOperations works through them,
 * unloads first, and ends in BuildScene or UnloadNow, which LoadSceneNow and UnloadAll reach
 * directly. The persistent scene is kept apart from scenes_, so a Single load leaves it alone and
 * the searches do not list it. activeScene_ is a weak handle and reads as empty once its scene
 * expires.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace vexa {

SceneManager::SceneManager(Engine& engine) : engine_(engine) {
    persistent_ = std::make_unique<Scene>(0, "DontDestroyOnLoad", "", -1);
    persistent_->loaded_ = true;
}

SceneManager::~SceneManager() = default;

void SceneManager::UnloadAll() {
    while (!scenes_.empty()) UnloadNow(*scenes_.back());
    // Goes last, after the ordinary scenes. UnloadNow does not free this one, hence the reset.
    if (persistent_) UnloadNow(*persistent_);
    persistent_.reset();
}

// Picks where new objects go: the scene being built, then the active one, then the first that is
// not unloading. If none is left, a new empty scene is made, so the caller always gets one.
Scene& SceneManager::creationScene() {
    if (building_) return *building_;
    if (Scene* a = activeScene_.get(); a && !a->unloading_) return *a;
    for (auto& s : scenes_)
        if (!s->unloading_) return *s;
    return CreateEmptyScene("Untitled");
}

Scene& SceneManager::CreateEmptyScene(const std::string& name) {
    auto scene = std::make_unique<Scene>(nextSceneHandle_++, name, "", -1);
    scene->loaded_ = true;
    Scene& ref = *scene;
    scenes_.push_back(std::move(scene));
    // An additional empty scene does not take over; it becomes active only when no other is.
    if (!activeScene_) activeScene_ = Ref<Scene>(ref);
    return ref;
}

std::vector<Scene*> SceneManager::loadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_)
        if (s->loaded_) out.push_back(s.get());
    return out;
}

Scene* SceneManager::FindLoadedScene(const std::string& key) const {
    // The path check keeps an empty key from matching scenes that have no address.
    for (auto& s : scenes_)
        if (s->loaded_ && (s->name_ == key || (!s->path_.empty() && s->path_ == key))) return s.get();
    return nullptr;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    // UnloadNow clears loaded_ at its start, so a scene on its way out is refused here too.
    if (!scene || !scene->loaded_ || scene == persistent_.get()) return false;
    activeScene_ = Ref<Scene>(scene);
    return true;
}

int SceneManager::AddSceneLoadedListener(std::function<void(Scene&, LoadSceneMode)> listener) {
    int token = nextListener_++;
    sceneLoaded_.emplace_back(token, std::move(listener));
    return token;
}

void SceneManager::RemoveSceneLoadedListener(int token) {
    sceneLoaded_.erase(std::remove_if(sceneLoaded_.begin(), sceneLoaded_.end(), [&](auto& p) { return p.first == token; }),
                       sceneLoaded_.end());
}

// ---------------------------------------------------------------------------------------------
// Loading and unloading

SceneLoadOperationPtr SceneManager::MakeLoadOperation(const std::string& key, LoadSceneMode mode) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->key_ = key;
    op->mode_ = mode;
    op->entry_ = catalogue_.Resolve(key);
    // A failed operation is the only kind without an entry. Callers must check failed() before
    // BuildScene, which dereferences entry_.
    if (!op->entry_) op->Fail("scene '" + key + "' is not in the build list or the scene catalogue");
    return op;
}

SceneLoadOperationPtr SceneManager::LoadSceneAsync(const std::string& key, LoadSceneMode mode) {
    auto op = MakeLoadOperation(key, mode);
    if (!op->failed()) loadOps_.push_back(op);
    return op;
}

SceneLoadOperationPtr SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    // Goes through Resolve as text. A negative index such as "-1" is not all digits and so is
    // never read as a position.
    return LoadSceneAsync(std::to_string(buildIndex), mode);
}

// Builds at once, without the queue, the progress steps or allowSceneActivation; the listeners
// have run by the time it returns.
Scene* SceneManager::LoadSceneNow(const std::string& key, LoadSceneMode mode) {
    auto op = MakeLoadOperation(key, mode);
    if (op->failed()) return nullptr;
    BuildScene(*op);
    return op->scene();
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(Scene* scene) {
    auto op = std::make_shared<AsyncOperation>();
    if (!scene || !scene->loaded_ || scene == persistent_.get()) {
        op->Fail("unload: the scene is not loaded");
        return op;
    }
    // Repeated requests for one scene share a single operation, so all callers see the same
    // result.
    for (auto& u : unloadOps_)
        if (u.scene.get() == scene) return u.op;  // already on its way out
    unloadOps_.push_back({op, Ref<Scene>(scene)});
    return op;
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(const SceneLoadOperationPtr& handle) {
    return UnloadSceneAsync(handle ? handle->scene() : nullptr);
}

void SceneManager::RunOperations() {
    // The list is taken out first, so unloads requested while objects are being destroyed wait for
    // the next run.
    auto unloads = std::move(unloadOps_);
    unloadOps_.clear();
    for (auto& u : unloads) {
        Scene* s = u.scene.get();
        if (s && s->loaded_) {
            // A queued load lifts this limit, since another scene is coming. With two scenes
            // loaded, both asked to unload and no load queued, the first goes and the second
            // fails.
            if (loadedScenes().size() <= 1 && loadOps_.empty()) {
                u.op->Fail("unload: '" + s->name_ + "' is the last loaded scene");
                continue;
            }
            UnloadNow(*s);
        }
        // Also reached when the scene has already gone by other means: the request then counts as
        // fulfilled.
        u.op->Finish();
    }
    // Loads move 0 → 0.9 over a few frames, then wait for activation.
    for (size_t i = 0; i < loadOps_.size(); ++i) {
        SceneLoadOperationPtr op = loadOps_[i];
        if (op->isDone()) continue;
        if (op->framesLoading_ < kLoadFrames) {
            op->framesLoading_++;
            // If kLoadFrames were 3, progress would read 0.3, 0.6 and 0.9, and the build could
            // come on the fourth run at the earliest.
            op->SetProgress(0.9f * static_cast<float>(op->framesLoading_) / kLoadFrames);
            continue;
        }
        if (!op->allowSceneActivation) continue;
        BuildScene(*op);
    }
    loadOps_.erase(std::remove_if(loadOps_.begin(), loadOps_.end(), [](const SceneLoadOperationPtr& op) { return op->isDone(); }),
                   loadOps_.end());
}

void SceneManager::BuildScene(SceneLoadOperation& op) {
    const SceneCatalogue::Entry& entry = *op.entry_;
    if (op.mode_ == LoadSceneMode::Single) {
        engine_.time().timeScale = 1.f;  // every scene change runs at normal speed
        while (!scenes_.empty()) UnloadNow(*scenes_.front());
    }
    auto owned = std::make_unique<Scene>(nextSceneHandle_++, entry.name, entry.address, entry.buildIndex);
    owned->loaded_ = true;
    Scene& scene = *owned;
    scenes_.push_back(std::move(owned));
    // Set before the builder runs, so code in it already sees the new scene as active after a
    // Single load.
    if (op.mode_ == LoadSceneMode::Single || !activeScene_) activeScene_ = Ref<Scene>(scene);
    // Saved because a builder may itself load a scene; the outer build then continues with its own
    // target.
    Scene* previousBuild = building_;
    building_ = &scene;
    {
        // The inner block ends this object's life while building_ still names this scene, and
        // before any listener runs.
        Engine::DeferActivation hold;
        if (entry.build) entry.build(scene);
    }
    building_ = previousBuild;
    op.scene_ = Ref<Scene>(scene);
    // Listeners may add or remove listeners while being called, so the loop walks a copy. One
    // removed during the loop is still called this time.
    auto listeners = sceneLoaded_;
    for (auto& [token, listener] : listeners) listener(scene, op.mode_);
    op.Finish();
}

void SceneManager::UnloadNow(Scene& scene) {
    // Code run by the destruction below may ask for the same unload again; it returns here.
    if (scene.unloading_) return;
    scene.unloading_ = true;
    scene.loaded_ = false;
    // OnDestroy may create objects in the dying scene; a few rounds clear those too.
    for (int round = 0; round < 8 && !scene.roots_.empty(); ++round) {
        // Copied because destroying a root can change roots_. The destroyed() check skips roots
        // that went along with an earlier one.
        auto roots = scene.roots_;
        for (GameObject* root : roots)
            if (!root->destroyed()) engine_.DestroyObjectNow(*root);
    }
    // Objects still owned read as destroyed through their handles before their memory is released
    // with the scene.
    for (auto& o : scene.objects_) {
        o->ExpireHandles();
        o->destroyed_ = true;
    }
    // Must precede ExpireHandles: afterwards activeScene_.get() would be null, the comparison
    // would fail and no successor would be picked.
    if (activeScene_.get() == &scene) PickNextActive(scene);
    scene.ExpireHandles();
    if (&scene == persistent_.get()) return;
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == &scene; });
    // Frees the scene, so neither this function nor its caller may use the reference afterwards.
    if (it != scenes_.end()) scenes_.erase(it);
}

void SceneManager::PickNextActive(const Scene& leaving) {
    activeScene_ = Ref<Scene>();
    for (auto& s : scenes_)
        if (s.get() != &leaving && s->loaded_) {
            activeScene_ = Ref<Scene>(s.get());
            return;
        }
}

// ---------------------------------------------------------------------------------------------
// Moving objects

void SceneManager::MoveToScene(GameObject& root, Scene& target) {
    Scene* from = root.scene();
    if (from == &target) return;
    std::vector<GameObject*> tree;
    root.VisitTree([&](const GameObject& g) {
        tree.push_back(const_cast<GameObject*>(&g));
        return true;
    });
    const bool isRoot = root.transform().parent() == nullptr;
    if (from) {
        for (auto& moved : from->TakeObjects({tree.begin(), tree.end()})) target.objects_.push_back(std::move(moved));
        if (isRoot) from->RemoveRoot(root);
    }
    if (isRoot) target.roots_.push_back(&root);
    // Each object stores its own scene, so children need the update as well as the root.
    for (GameObject* g : tree) g->scene_ = &target;
}

}  // namespace vexa
