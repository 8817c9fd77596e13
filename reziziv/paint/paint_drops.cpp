/*
 * Launches paint drops in a cone and moves them by ray-casting each step. Emit appends to the
 * list, and Move ages, drops or reports every entry in it.
 */
#include "reziziv/paint/paint_drops.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/physics3d/physics3d.h"

namespace pombo {

using namespace vexa;

void PaintDrops::Emit(const ParticleSystem& emitter, int count) {
    const Transform& from = emitter.transform();
    const Vec3 axis = emitter.shape.axis == ParticleEmitAxis::Forward ? from.forward() : from.up();
    // The square root spreads drops evenly across the cone instead of crowding its middle: a
    // random 0.25 gives half the angle.
    for (int i = 0; i < count; ++i) {
        // A direction inside the emitter's cone.
        const float spread = emitter.shape.angle * std::sqrt(Random::Value());
        Vec3 side = glm::cross(axis, Random::OnUnitSphere());
        // A random vector nearly parallel to the axis gives a cross product near zero, which
        // cannot be normalized, so a fixed direction takes its place.
        if (glm::length(side) < 1e-4f) side = glm::cross(axis, std::fabs(axis.y) < 0.9f ? Vec3s::up : Vec3s::right);
        const Quat turn = AngleAxis(spread, glm::normalize(side));
        Drop d;
        d.position = from.position();
        d.velocity = (turn * axis) * emitter.main.startSpeed.Pick();
        d.lifetime = emitter.main.startLifetime.Pick();
        drops_.push_back(d);
    }
}

void PaintDrops::Move(float dt, float gravity, int ignoredLayers, const HitFn& onHit) {
    const int mask = Physics3D::kAllLayers & ~ignoredLayers;
    size_t kept = 0;
    for (size_t i = 0; i < drops_.size(); ++i) {
        Drop d = drops_[i];
        d.age += dt;
        d.velocity.y -= gravity * dt;
        const Vec3 step = d.velocity * dt;
        const float length = glm::length(step);
        RaycastHit hit;
        // The length check also prevents a division by zero for a drop that stands still.
        if (length > 0 && Physics3D::Raycast(Ray(d.position, step / length), length, mask, hit, QueryTriggerInteraction::Ignore) &&
            hit.gameObject) {
            if (onHit) onHit(*hit.gameObject, ParticleCollisionEvent{hit.point, hit.normal});
            continue;
        }
        d.position += step;
        // `kept` cannot pass `i`, so survivors are packed in place. Drops added by `onHit` would
        // be cut off by the resize below.
        if (d.age < d.lifetime) drops_[kept++] = d;
    }
    drops_.resize(kept);
}

}  // namespace pombo
