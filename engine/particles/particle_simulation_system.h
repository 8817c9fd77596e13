#pragma once
// Steps every active, enabled particle system once a frame after Update (and after the animators),
// on the frame's scaled time (or real time when the system asks) times its simulation speed.
// Particle systems install it when enabled.
#include <vector>

#include "engine/core/engine.h"
#include "engine/particles/particle_system.h"

namespace vexa {

class ParticleSimulationSystem : public FrameSystem {
public:
    static ParticleSimulationSystem& Install(Engine& engine);
    static ParticleSimulationSystem* Find();

    explicit ParticleSimulationSystem(Engine& engine) : engine_(engine) {}

    void Track(ParticleSystem& system);
    size_t trackedCount() const { return systems_.size(); }

    void OnAfterUpdate() override;
    int order() const override { return 10; }

private:
    Engine& engine_;
    std::vector<Ref<ParticleSystem>> systems_;
};

}  // namespace vexa
