/*
 * Drives the frame and the life of objects and components. Step advances the times, then runs
 * starts, fixed steps, Update, LateUpdate, rendering, destroys and scene operations in a set
 * order, with frame systems and waiting sequences called in between. Components enter registry_ at
 * Awake and leave null holes when destroyed, so passes that run by index survive callbacks that
 * add or destroy. Destruction is queued and carried out near the end of the frame. The flags
 * awoken_, enabledCalled_ and started_ keep the lifecycle calls paired and in order.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/log.h"

namespace vexa {

Engine* Engine::current_ = nullptr;

Engine& Engine::current() {
    if (!current_) {
        Log::Error("no engine is running");
        std::abort();
    }
    return *current_;
}

// Without a time source a SteadyTimeSource is used. Real time counts from here, so the first
// Step's delta is the time since construction.
Engine::Engine(std::shared_ptr<TimeSource> timeSource)
    : timeSource_(timeSource ? std::move(timeSource) : std::make_shared<SteadyTimeSource>()) {
    if (current_) Log::Warning("a second engine replaces the running one");
    current_ = this;
    startReal_ = lastReal_ = timeSource_->Now();
}

Engine::~Engine() {
    shuttingDown_ = true;
    sequences_.StopAll();
    scenes_.UnloadAll();
    // Again, for sequences started while the scenes unloaded.
    sequences_.StopAll();
    services_.clear();
    // Cleared last, since components reach the engine through it; a newer engine that took over
    // stays current.
    if (current_ == this) current_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// The frame

void Engine::Step() {
    double now = timeSource_->Now();
    float realDt = static_cast<float>(std::max(0.0, now - lastReal_));
    lastReal_ = now;
    time_.frameCount++;
    time_.unscaledDeltaTime = realDt;
    time_.unscaledTime = static_cast<float>(now - startReal_);
    // The cap comes before the scale: a 0.5 s stall with a maximum of 0.1 and a scale of 2 gives
    // 0.2, while unscaledDeltaTime keeps the full 0.5.
    float dt = std::min(realDt, time_.maximumDeltaTime) * time_.timeScale;
    time_.deltaTime = dt;
    time_.time += dt;
    SyncClock();

    input_.BeginFrame();
    // A copy, so a system added during the loop does not disturb it. One added here misses this
    // frame's fixed steps but is in the fresh copies taken after Update.
    auto systems = SortedSystems();
    for (auto* s : systems) s->OnFrameStart();

    RunStarts();
    RunFixedSteps(systems);
    // The fixed steps left their own step length in deltaTime.
    time_.deltaTime = dt;

    RunComponents(&Component::Update);
    SyncClock();
    sequences_.Resume(SequenceScheduler::Phase::Update);
    for (auto* s : SortedSystems()) s->OnAfterUpdate();
    RunComponents(&Component::LateUpdate);
    for (auto* s : SortedSystems()) s->OnRender();
    SyncClock();
    sequences_.Resume(SequenceScheduler::Phase::EndOfFrame);
    for (auto* s : SortedSystems()) s->OnFrameEnd();

    RunDestroys();
    scenes_.RunOperations();
    CompactRegistry();
}

void Engine::SyncClock() {
    clock_.scaledNow = time_.time;
    clock_.realNow = time_.unscaledTime;
    clock_.frame = time_.frameCount;
    clock_.fixedStep = fixedSteps_;
}

void Engine::RunComponents(void (Component::*phase)()) {
    // Components added while this runs join at the end of the registry and are reached in this pass.
    for (size_t i = 0; i < registry_.size(); ++i) {
        Component* c = registry_[i];
        // started_ keeps out a component made during this pass: its Start comes in the next
        // frame's RunStarts.
        if (c && c->started_ && c->enabled_ && c->gameObject().activeInHierarchy()) (c->*phase)();
    }
}

void Engine::RunStarts() {
    // Starts queued while this runs (objects made in a Start) run in the same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].get();
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || !c->isActiveAndEnabled()) continue;  // queued again when enabled
        c->started_ = true;
        c->Start();
    }
    pendingStart_.clear();
}

void Engine::RunFixedSteps(const std::vector<FrameSystem*>& systems) {
    const float step = time_.fixedDeltaTime;
    if (step <= 0) return;
    // With a step of 0.02, a delta of 0.05 runs two steps and carries 0.01 over to the next frame.
    // The small tolerance below keeps float rounding from delaying a step that is due.
    fixedAccumulator_ += time_.deltaTime;
    int steps = 0;
    constexpr int kMaxStepsPerFrame = 8;
    while (fixedAccumulator_ >= step - 1e-6f && steps < kMaxStepsPerFrame) {
        fixedAccumulator_ -= step;
        ++steps;
        ++fixedSteps_;
        time_.inFixedStep = true;
        time_.deltaTime = step;
        time_.fixedTime += step;
        RunComponents(&Component::FixedUpdate);
        for (auto* s : systems) s->OnFixedStep(step);
        time_.inFixedStep = false;
        SyncClock();
        sequences_.Resume(SequenceScheduler::Phase::FixedStep);
    }
    // At a step of 0.02 the eight steps cover 0.16 s; whatever is left is not caught up later.
    if (steps == kMaxStepsPerFrame) fixedAccumulator_ = 0;  // a long stall: drop the backlog
}

std::vector<FrameSystem*> Engine::SortedSystems() const { return systems_; }

// Null and repeated systems are ignored. Systems of equal order keep the order in which they were
// added.
void Engine::AddSystem(FrameSystem* system) {
    if (!system || std::find(systems_.begin(), systems_.end(), system) != systems_.end()) return;
    systems_.push_back(system);
    std::stable_sort(systems_.begin(), systems_.end(), [](FrameSystem* a, FrameSystem* b) { return a->order() < b->order(); });
}

void Engine::RemoveSystem(FrameSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

bool Engine::busy() const {
    if (HasPendingSceneOperations() || input_.HasQueuedEvents()) return true;
    for (auto* s : systems_)
        if (s->busy()) return true;
    return false;
}

// ---------------------------------------------------------------------------------------------
// Objects and components

void Engine::Register(Component& c) {
    c.registryIndex_ = registry_.size();
    registry_.push_back(&c);
}

void Engine::Unregister(Component& c) {
    // The slot must hold this very component: one that never awoke still has index 0, which may
    // belong to another. The hole stays null so that running passes keep their positions.
    if (c.registryIndex_ < registry_.size() && registry_[c.registryIndex_] == &c) {
        registry_[c.registryIndex_] = nullptr;
        ++registryHoles_;
    }
}

void Engine::CompactRegistry() {
    // Waits until a quarter of the slots are holes: 10 of 100 stay, 25 of 100 are closed up. Order
    // is kept, and Step calls this last, when its passes are done with the indexes.
    if (registryHoles_ == 0 || registryHoles_ * 4 < registry_.size()) return;
    size_t out = 0;
    for (Component* c : registry_)
        if (c) {
            c->registryIndex_ = out;
            registry_[out++] = c;
        }
    registry_.resize(out);
    registryHoles_ = 0;
}

Engine::DeferActivation::DeferActivation() { Engine::current().deferDepth_++; }

Engine::DeferActivation::~DeferActivation() {
    Engine& e = Engine::current();
    // Only the outermost scope activates, so nested scopes join one batch.
    if (--e.deferDepth_ > 0) return;
    auto objects = std::move(e.deferred_);
    e.deferred_.clear();
    // The flags are cleared before the first callback, so an Awake that reaches another object of
    // the batch can activate it or add components normally.
    for (auto& ref : objects)
        if (GameObject* g = ref.get()) g->activationPending_ = false;
    for (auto& ref : objects) {
        GameObject* g = ref.get();
        if (g && !g->destroyed_ && g->activeInHierarchy_) e.ActivateComponents(*g);
    }
}

void Engine::OnObjectCreated(GameObject& object) {
    // Inside a DeferActivation scope, components attached to the object wait; the scope's end
    // wakes them together.
    if (deferDepth_ > 0) {
        object.activationPending_ = true;
        deferred_.emplace_back(object);
    }
}

void Engine::OnComponentAttached(Component& c) {
    GameObject& go = c.gameObject();
    // A component skipped on an inactive or pending object is not lost: ActivateComponents comes
    // back here for it.
    if (go.activationPending_ || go.destroyed_ || !go.activeInHierarchy_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        Register(c);
        c.Awake();
    }
    if (c.destroyed_ || c.destroyQueued_ || !go.activeInHierarchy_) return;
    if (c.enabled_ && !c.enabledCalled_) {
        // Set before the call, so that a component which disables itself in OnEnable gets its
        // OnDisable.
        c.enabledCalled_ = true;
        c.OnEnable();
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            pendingStart_.emplace_back(c);
        }
    }
}

void Engine::ActivateComponents(GameObject& go) {
    // A list of handles: callbacks may add or remove components, and one freed meanwhile reads as
    // null.
    std::vector<Ref<Component>> snapshot;
    for (auto& c : go.components_) snapshot.emplace_back(c.get());
    for (auto& ref : snapshot) {
        Component* c = ref.get();
        if (!c || c->destroyed_) continue;
        if (!go.activeInHierarchy_ || go.destroyed_) return;
        OnComponentAttached(*c);
    }
}

void Engine::DeactivateComponents(GameObject& go) {
    if (go.liveSequences_ > 0) sequences_.StopAllOf(go);
    std::vector<Ref<Component>> snapshot;
    for (auto& c : go.components_) snapshot.emplace_back(c.get());
    for (auto& ref : snapshot) {
        Component* c = ref.get();
        if (!c || !c->enabledCalled_) continue;
        if (go.activeInHierarchy_) return;  // re-activated by a callback
        c->enabledCalled_ = false;
        c->OnDisable();
    }
}

void Engine::SetHierarchyActive(GameObject& go, bool active) {
    if (go.activeInHierarchy_ == active) return;
    // Recorded even while activation is pending: the end of the DeferActivation scope reads it to
    // decide whether to wake the object.
    go.activeInHierarchy_ = active;
    if (!go.activationPending_ && !go.destroyed_) {
        if (active) ActivateComponents(go);
        else DeactivateComponents(go);
    }
    if (go.activeInHierarchy_ != active) return;  // a callback turned it back
    std::vector<Ref<GameObject>> children;
    for (Transform* t : go.transform().children()) children.emplace_back(t->gameObject());
    for (auto& ref : children) {
        GameObject* child = ref.get();
        // A callback may have destroyed the child or moved it to another parent.
        if (!child || child->transform().parent() != &go.transform()) continue;
        SetHierarchyActive(*child, go.activeInHierarchy_ && child->activeSelf_);
    }
}

void Engine::OnActiveChanged(GameObject& go) {
    Transform* parent = go.transform().parent();
    bool parentActive = parent ? parent->gameObject().activeInHierarchy() : true;
    SetHierarchyActive(go, parentActive && go.activeSelf_);
}

void Engine::OnComponentEnabledChanged(Component& c) {
    GameObject& go = c.gameObject();
    // Before Awake nothing is called; enabled_ is read when the object activates.
    if (c.destroyed_ || !c.awoken_ || go.activationPending_) return;
    if (c.enabled_) {
        if (go.activeInHierarchy_ && !c.enabledCalled_) {
            c.enabledCalled_ = true;
            c.OnEnable();
            if (!c.started_ && !c.startQueued_) {
                c.startQueued_ = true;
                pendingStart_.emplace_back(c);
            }
        }
    } else if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
}

void Engine::QueueDestroy(GameObject& go, float delay) {
    if (go.destroyed_) return;
    if (delay > 0) {
        // A delay runs on scaled time, so it stands still at a time scale of 0. destroyQueued_
        // stays unset, so an immediate request can still overtake it; the handle is then empty
        // when the delay ends.
        delayedDestroys_.push_back({Ref<GameObject>(go), {}, time_.time + delay});
        return;
    }
    if (go.destroyQueued_) return;
    go.destroyQueued_ = true;
    destroyQueue_.emplace_back(go);
}

void Engine::QueueDestroy(Component& c, float delay) {
    if (c.destroyed_) return;
    if (delay > 0) {
        delayedDestroys_.push_back({{}, Ref<Component>(c), time_.time + delay});
        return;
    }
    if (c.destroyQueued_) return;
    c.destroyQueued_ = true;
    componentDestroyQueue_.emplace_back(c);
}

void Engine::RunDestroys() {
    if (!delayedDestroys_.empty()) {
        std::vector<DelayedDestroy> keep;
        auto due = std::move(delayedDestroys_);
        delayedDestroys_.clear();
        for (auto& d : due) {
            if (d.due > time_.time) {
                keep.push_back(std::move(d));
                continue;
            }
            if (GameObject* g = d.object.get()) QueueDestroy(*g, 0);
            if (Component* c = d.component.get()) QueueDestroy(*c, 0);
        }
        for (auto& d : delayedDestroys_) keep.push_back(std::move(d));
        delayedDestroys_ = std::move(keep);
    }
    // OnDestroy may destroy more; a bounded number of rounds keeps a loop of them from hanging the frame.
    for (int round = 0; round < 16 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++round) {
        // Moved out, so component requests made by OnDestroy fill a fresh queue for the next
        // round; after 16 rounds the rest waits for the next frame.
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& ref : components)
            if (Component* c = ref.get()) DestroyComponentNow(*c);
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : objects)
            if (GameObject* g = ref.get()) DestroyObjectNow(*g);
    }
}

void Engine::DestroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    GameObject& go = c.gameObject();
    sequences_.StopAllOf(c);
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
    if (c.awoken_) c.OnDestroy();
    c.destroyed_ = true;
    Unregister(c);
    c.ExpireHandles();
    auto& list = go.components_;
    // Comes last: erasing the owning pointer frees c.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const std::unique_ptr<Component>& p) { return p.get() == &c; }),
               list.end());
}

void Engine::DestroyObjectNow(GameObject& root) {
    if (root.destroyed_) return;
    std::vector<GameObject*> tree;
    root.VisitTree([&](const GameObject& g) {
        tree.push_back(const_cast<GameObject*>(&g));
        return true;
    });
    // The whole tree is marked first, so while the callbacks run no object in it is woken or
    // queued for destruction again.
    for (GameObject* g : tree) g->destroyed_ = g->destroyQueued_ = true;
    for (GameObject* g : tree) {
        if (g->liveSequences_ > 0) sequences_.StopAllOf(*g);
        if (g->activationPending_) continue;
        for (auto& c : g->components_)
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
    }
    // A second pass, so the tree's OnDisable calls are over before the first OnDestroy.
    for (GameObject* g : tree)
        for (auto& c : g->components_) {
            if (c->awoken_ && !c->destroyed_) c->OnDestroy();
            c->destroyed_ = true;
            Unregister(*c);
        }
    // Unlink the root, then free the whole tree at once.
    Scene* scene = root.scene_;
    if (Transform* parent = root.transform_->parent_) {
        auto& sib = parent->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), root.transform_.get()), sib.end());
        root.transform_->parent_ = nullptr;
    } else if (scene) {
        scene->RemoveRoot(root);
    }
    std::unordered_set<GameObject*> doomed(tree.begin(), tree.end());
    // The handles expire before anything is freed, so a destructor that follows one finds nothing
    // instead of a half-freed object.
    for (GameObject* g : tree) {
        g->ExpireHandles();
        g->transform_->ExpireHandles();
        for (auto& c : g->components_) c->ExpireHandles();
    }
    if (scene) {
        // Free children before parents so no transform outlives what it points at.
        auto freed = scene->TakeObjects(doomed);
        while (!freed.empty()) freed.pop_back();
    }
}

// ---------------------------------------------------------------------------------------------
// App notifications

void Engine::NotifyPause(bool paused) {
    // started_ is not asked for, so a component can hear of a pause before its Start.
    for (size_t i = 0; i < registry_.size(); ++i) {
        Component* c = registry_[i];
        if (c && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
    }
}

void Engine::NotifyQuit() {
    for (size_t i = 0; i < registry_.size(); ++i) {
        Component* c = registry_[i];
        if (c && c->isActiveAndEnabled()) c->OnApplicationQuit();
    }
}

}  // namespace vexa
