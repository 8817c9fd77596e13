#pragma once
// The airbrush's paint jet: drops leave with the jet's own emission, speed, spread, gravity and
// lifetime; each drop that meets a collider along its path is a collision event that paints a splat
// on a paintable or moving surface, or hurts a monster (once per event, so a dense jet hurts fast).
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "reziziv/common/paint_gradient.h"
#include "reziziv/paint/paint_drops.h"
#include "reziziv/paint/tl_particle_decal_pool.h"

namespace pombo {

class TL_ParticleLauncher : public vexa::Component {
public:
    vexa::Ref<vexa::ParticleSystem> particleLauncher;
    reziziv::PaintGradient particleGradient;
    vexa::Ref<TL_ParticleDecalPool> splatDecalPool;
    std::vector<ParticleCollisionEvent> collisionEvents;
    // Layers the drops pass through (the player, the other shots).
    int ignoredLayers = 0;

    // What one event does on the object hit, by its tag.
    void OnParticleCollision(vexa::GameObject& other, const ParticleCollisionEvent& event);
    // Does nothing: the splats are made in OnParticleCollision.
    void EmiteAtLocation(const ParticleCollisionEvent&) {}

    void Start() override;
    void Update() override;

    int liveDrops() const { return drops_.count(); }

private:
    void Emit(float dt);
    PaintDrops drops_;
    float owed_ = 0;  // drops due but not yet made (fractions carry over)
};

}  // namespace pombo
