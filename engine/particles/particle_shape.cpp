#include "engine/particles/particle_shape.h"

#include <cmath>

#include "engine/core/random.h"

namespace vexa {

Vec3 EmitAxis(ParticleEmitAxis axis) { return axis == ParticleEmitAxis::Up ? Vec3s::up : Vec3s::forward; }

namespace {
// Two unit vectors that span the plane across the axis.
void AcrossAxis(ParticleEmitAxis axis, Vec3& u, Vec3& v) {
    if (axis == ParticleEmitAxis::Up) {
        u = Vec3s::right;
        v = Vec3s::forward;
    } else {
        u = Vec3s::right;
        v = Vec3s::up;
    }
}

// A cone: the start point lies on the base disc, and the direction leans out from the axis in
// proportion to how far out it starts, reaching `angle` at the rim (a nozzle's spray).
ParticleSpawn SampleCone(const ParticleShapeModule& shape, Vec3 axis) {
    Vec3 u, v;
    AcrossAxis(shape.axis, u, v);
    const Vec2 disc = Random::InsideUnitCircle();
    const float radius = std::max(shape.radius, 0.f);
    const float lean = std::clamp(shape.angle, 0.f, 89.f) * kDeg2Rad;
    ParticleSpawn spawn;
    spawn.position = (u * disc.x + v * disc.y) * radius;
    Vec2 out = disc;
    // A point cone (no radius) still spreads: its directions come from a second disc.
    if (radius <= 0.f) out = Random::InsideUnitCircle();
    const Vec3 sideways = (u * out.x + v * out.y) * std::tan(lean);
    spawn.direction = glm::normalize(axis + sideways);
    return spawn;
}
}  // namespace

ParticleSpawn SampleShape(const ParticleShapeModule& shape) {
    const Vec3 axis = EmitAxis(shape.axis);
    if (!shape.enabled) return {Vec3(0.f), axis};
    switch (shape.shapeType) {
        case ParticleShapeType::Cone:
            return SampleCone(shape, axis);
        case ParticleShapeType::Sphere: {
            const Vec3 direction = Random::OnUnitSphere();
            const float r = std::max(shape.radius, 0.f) * std::cbrt(Random::Value());
            return {direction * r, direction};
        }
        case ParticleShapeType::Box: {
            const Vec3 half = glm::abs(shape.boxSize) * 0.5f;
            const Vec3 p(Random::Range(-half.x, half.x), Random::Range(-half.y, half.y), Random::Range(-half.z, half.z));
            return {p, axis};
        }
        case ParticleShapeType::Point:
            break;
    }
    return {Vec3(0.f), axis};
}

}  // namespace vexa
