/*
 * Keeps a list of enabled particle systems and steps them once per frame. A system's OnEnable
 * installs the service and calls Track; OnAfterUpdate then simulates the listed systems and sweeps
 * out those that are gone or disabled. The tracked_ flag on a system mirrors its place in the
 * list, so both must change together.
 */
#include "engine/particles/particle_simulation_system.h"

#include <algorithm>

namespace vexa {

ParticleSimulationSystem& ParticleSimulationSystem::Install(Engine& engine) {
    if (ParticleSimulationSystem* existing = engine.FindService<ParticleSimulationSystem>()) return *existing;
    ParticleSimulationSystem& system = engine.SetService(std::make_unique<ParticleSimulationSystem>(engine));
    engine.AddSystem(&system);
    return system;
}

ParticleSimulationSystem* ParticleSimulationSystem::Find() {
    Engine* e = Engine::currentOrNull();
    return e ? e->FindService<ParticleSimulationSystem>() : nullptr;
}

void ParticleSimulationSystem::Track(ParticleSystem& system) {
    if (system.tracked_) return;
    system.tracked_ = true;
    systems_.emplace_back(system);
}

void ParticleSimulationSystem::OnAfterUpdate() {
    const TimeState& time = engine_.time();
    // Systems enabled by a collision callback wait for the next frame.
    const size_t count = systems_.size();
    // Indexing survives a callback that reaches Track, whose emplace_back may reallocate the
    // vector and break iterators.
    for (size_t i = 0; i < count; ++i) {
        ParticleSystem* s = systems_[i].get();
        if (!s || !s->isActiveAndEnabled()) continue;
        const float dt = s->main.useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime;
        s->Simulate(dt * s->main.simulationSpeed);
    }
    const auto idle = [](const Ref<ParticleSystem>& ref) {
        ParticleSystem* s = ref.get();
        if (s && s->isActiveAndEnabled()) return false;
        // Without this reset, Track would return early when the system is enabled again, and it
        // would not be stepped.
        if (s) s->tracked_ = false;
        return true;
    };
    systems_.erase(std::remove_if(systems_.begin(), systems_.end(), idle), systems_.end());
}

}  // namespace vexa
