/*
 * Loads a scene additively and unloads the one it replaces only after the load has succeeded. Both
 * switch forms first call UnloadPreviousIfAsked, which acts on the handle and flag left by an
 * earlier switch, and on success store the new handle for the next one. The single-mode loads at
 * the end are static and touch none of this state.
 */
#include "services/additive_scene_switch.h"

#include <algorithm>

#include "engine/core/log.h"

namespace pombo {

using vexa::Engine;
using vexa::LoadSceneMode;

void AdditiveSceneSwitch::UnloadPreviousIfAsked() {
    if (!clearPreviusScene) return;
    auto unload = Engine::current().UnloadSceneAsync(previousLoadedScene);
    // The owner may be gone by the time the unload completes: keep only what is needed.
    unload->OnCompleted([this, alive = std::weak_ptr<bool>(alive_)](vexa::AsyncOperation&) {
        // alive_ is owned by this object, so an expired pointer means the fields below no longer
        // exist.
        if (alive.expired()) return;
        // Flag and handle are cleared only when the unload completes, not when it is requested.
        clearPreviusScene = false;
        previousLoadedScene.reset();
    });
}

void AdditiveSceneSwitch::OnLoaded(vexa::SceneLoadOperation& op, vexa::Scene* sceneToUnload) {
    if (op.failed()) {
        vexa::Log::Error("could not load '" + op.key() + "'; staying in the current scene");
        return;
    }
    Engine& engine = Engine::current();
    vexa::Scene* old = sceneToUnload ? sceneToUnload : engine.activeScene();
    // The new scene may already be the active one; the comparison keeps it from being unloaded.
    if (old && old != op.scene()) engine.UnloadSceneAsync(old);
    // The operation arrives as a plain reference; shared_from_this yields a handle that shares its
    // ownership.
    previousLoadedScene = std::static_pointer_cast<vexa::SceneLoadOperation>(op.shared_from_this());
}

// Address, overlay and callback are taken by value because the sequence still uses them after its
// waits, when the caller's arguments may be gone.
vexa::Sequence AdditiveSceneSwitch::SwitchWithProgress(std::string address, vexa::Ref<vexa::GameObject> overlay,
                                                       std::function<void(float)> showProgress) {
    if (overlay) overlay->SetActive(true);
    co_await vexa::Wait(kWaitBeforeSwitch);
    UnloadPreviousIfAsked();
    auto op = Engine::current().LoadSceneAsync(address, LoadSceneMode::Additive);
    op->priority = kLoadPriority;
    while (!op->isDone()) {
        // Progress 0.45 shows as 0.5, and anything from 0.9 up shows as 1.
        if (showProgress) showProgress(std::clamp(op->progress() / 0.9f, 0.f, 1.f));
        co_await vexa::NextFrame();
    }
    if (op->failed()) {
        // Only the failure path hides the overlay; after a success it is left as it is.
        if (overlay) overlay->SetActive(false);
        vexa::Log::Error("could not load '" + address + "'; staying in the current scene");
        co_return;
    }
    if (showProgress) showProgress(1.f);
    Engine& engine = Engine::current();
    if (vexa::Scene* old = engine.activeScene(); old && old != op->scene()) engine.UnloadSceneAsync(old);
    previousLoadedScene = op;
}

vexa::SceneLoadOperationPtr AdditiveSceneSwitch::SwitchWithCallback(const vexa::Lifetime& owner, const std::string& address,
                                                                    vexa::Ref<vexa::Scene> sceneToUnload) {
    UnloadPreviousIfAsked();
    auto op = Engine::current().LoadSceneAsync(address, LoadSceneMode::Additive);
    op->priority = kLoadPriority;
    op->OnCompleted(owner, [this, sceneToUnload](vexa::AsyncOperation& done) {
        auto& load = static_cast<vexa::SceneLoadOperation&>(done);
        if (load.failed()) {
            vexa::Log::Error("could not load '" + load.key() + "'; staying in the current scene");
            return;
        }
        // Set only on success, so the next switch unloads the scene loaded here.
        // SwitchWithProgress leaves this flag to its owner.
        clearPreviusScene = true;
        OnLoaded(load, sceneToUnload.get());
    });
    return op;
}

vexa::SceneLoadOperationPtr AdditiveSceneSwitch::LoadSingleByAddress(const std::string& address) {
    auto op = Engine::current().LoadSceneAsync(address, LoadSceneMode::Single);
    op->priority = kLoadPriority;
    return op;
}

vexa::SceneLoadOperationPtr AdditiveSceneSwitch::ReturnToHub() {
    return Engine::current().LoadSceneAsync(scenes::kMenu, LoadSceneMode::Single);
}

vexa::SceneLoadOperationPtr AdditiveSceneSwitch::ReturnToHubByPosition() {
    return Engine::current().LoadSceneAsync(scenes::kMenuBuildPosition, LoadSceneMode::Single);
}

}  // namespace pombo
