#pragma once
// Exact first hits of a ray on simple solids in world space. A ray starting inside the solid (or on
// its surface going in) reports nothing, as the colliders promise.
#include <optional>

#include "engine/math/math.h"
#include "engine/math/ray.h"

namespace vexa {

struct ShapeHit {
    float distance = 0;
    Vec3 normal{0, 0, 0};  // unit, outward
};

std::optional<ShapeHit> RaySphere(const Ray& ray, Vec3 center, float radius, float maxDistance);
// A box turned by `rotation` around its center.
std::optional<ShapeHit> RayBox(const Ray& ray, Vec3 center, Quat rotation, Vec3 halfExtents, float maxDistance);
// The capsule around the segment a..b.
std::optional<ShapeHit> RayCapsule(const Ray& ray, Vec3 a, Vec3 b, float radius, float maxDistance);
// The outward (clockwise as mesh.h winds) side of triangle abc only.
std::optional<ShapeHit> RayTriangleFront(const Ray& ray, Vec3 a, Vec3 b, Vec3 c, float maxDistance);

}  // namespace vexa
