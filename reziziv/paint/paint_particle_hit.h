#pragma once
// What one paint particle does to what it meets, by the tag of the object hit: paint a splat on the
// surfaces the emitter paints, hurt a monster by the emitter's damage, or nothing. Both paint
// emitters (the airbrush's jet and the second emitter) go through here.
#include "engine/core/game_object.h"
#include "reziziv/common/paint_gradient.h"
#include "reziziv/paint/tl_particle_decal_pool.h"

namespace pombo {

struct ParticleHitRule {
    bool paintsMovingObjects = true;  // "TA_Dynamic" as well as "TA_Paintable"
    float damage = 0;                 // dealt once per collision event
};

void ApplyParticleHit(vexa::GameObject& other, const ParticleCollisionEvent& event, const reziziv::PaintGradient& gradient,
                      TL_ParticleDecalPool* pool, const ParticleHitRule& rule);

}  // namespace pombo
