#pragma once
// Collects the collision events of a paint emitter's particles and does nothing with them: no splat,
// no damage.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "reziziv/common/paint_gradient.h"
#include "reziziv/paint/tl_particle_decal_pool.h"

namespace pombo {

class TL_SplatOnCollision : public vexa::Component {
public:
    vexa::Ref<vexa::ParticleSystem> particleLauncher;
    reziziv::PaintGradient particleColorGradient;
    std::vector<ParticleCollisionEvent> collisionEvents;

    void OnParticleCollision(vexa::GameObject&, const ParticleCollisionEvent& event) { collisionEvents.assign(1, event); }
    void EmiteAtLocation(const ParticleCollisionEvent&) {}

    void Start() override { collisionEvents.clear(); }
};

}  // namespace pombo
