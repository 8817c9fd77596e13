/*
 * Routes one particle collision by the tag of the object hit: paintable surfaces go to the decal
 * pool, enemies take the rule's damage, and other tags are left alone.
 */
#include "reziziv/paint/paint_particle_hit.h"

#include "reziziv/common/shooter_names.h"
#include "reziziv/enemies/tl_enemy.h"

namespace pombo {

using namespace vexa;

void ApplyParticleHit(GameObject& other, const ParticleCollisionEvent& event, const reziziv::PaintGradient& gradient,
                      TL_ParticleDecalPool* pool, const ParticleHitRule& rule) {
    const std::string& tag = other.tag();
    const bool paints = tag == reziziv::tags::kPaintable || (rule.paintsMovingObjects && tag == reziziv::tags::kDynamic);
    // Without a pool nothing is painted, but enemies are still hurt.
    if (paints && pool) pool->ParticleHit(event, gradient, &other, tag);
    if (tag == reziziv::tags::kEnemy) TL_Enemy::DamageObject(other, rule.damage);
}

}  // namespace pombo
