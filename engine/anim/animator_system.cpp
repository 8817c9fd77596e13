/*
 * Drives the animators once per frame from a list of weak spots: Track adds one, OnAfterUpdate
 * advances those still active, and DropIdle then removes the rest. The animator's tracked_ flag
 * mirrors its presence in the list and prevents double entries.
 */
#include "engine/anim/animator_system.h"

#include <algorithm>

namespace vexa {

AnimatorSystem& AnimatorSystem::Install(Engine& engine) {
    if (AnimatorSystem* existing = engine.FindService<AnimatorSystem>()) return *existing;
    AnimatorSystem& system = engine.SetService(std::make_unique<AnimatorSystem>(engine));
    engine.AddSystem(&system);
    return system;
}

AnimatorSystem* AnimatorSystem::Find() {
    Engine* e = Engine::currentOrNull();
    return e ? e->FindService<AnimatorSystem>() : nullptr;
}

void AnimatorSystem::Track(Animator& animator) {
    if (animator.tracked_) return;
    animator.tracked_ = true;
    animators_.emplace_back(animator);
}

void AnimatorSystem::OnAfterUpdate() {
    const TimeState& time = engine_.time();
    // Animators enabled by an animator's event wait for the next frame.
    const size_t count = animators_.size();
    // Goes by index because Advance may lead to Track, and an append can move the vector's
    // storage.
    for (size_t i = 0; i < count; ++i) {
        Animator* a = animators_[i].get();
        if (!a || !a->isActiveAndEnabled()) continue;
        a->Advance(a->updateMode() == AnimatorUpdateMode::UnscaledTime ? time.unscaledDeltaTime : time.deltaTime);
    }
    DropIdle();
}

void AnimatorSystem::DropIdle() {
    auto idle = [](const Ref<Animator>& ref) {
        Animator* a = ref.get();
        if (a && a->isActiveAndEnabled()) return false;
        // Without clearing the flag, Track would ignore this animator when it is enabled again.
        if (a) a->tracked_ = false;
        return true;
    };
    animators_.erase(std::remove_if(animators_.begin(), animators_.end(), idle), animators_.end());
}

}  // namespace vexa
