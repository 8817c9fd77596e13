/*
 * A sphere collider that gives Bullet a sphere shape for the simulation but answers rays with the
 * exact formula in RaySphere. Both paths take their radius from ScaledRadius, so they agree under
 * any scale.
 */
#include "engine/physics3d/sphere_collider.h"

#include <nlohmann/json.hpp>

#include "engine/physics3d/bullet_bridge.h"
#include "engine/physics3d/ray_shapes.h"

namespace vexa {
namespace {

float ScaledRadius(float radius, Vec3 scale) {
    const Vec3 s = glm::abs(scale);
    // Absolute values keep mirrored objects solid: radius 0.5 with scale (1, -3, 2) gives 1.5.
    return radius * std::max({s.x, s.y, s.z});
}

}  // namespace

void SphereCollider::SetRadius(float radius) {
    if (!std::isfinite(radius)) return;
    radius_ = std::fabs(radius);
    MarkShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(Vec3 scale) {
    const float r = ScaledRadius(radius_, scale);
    // A zero radius or an all-zero scale yields no shape; RaySphere rejects the same radius, so
    // rays miss it too.
    if (r <= 0.f) return nullptr;
    return std::make_unique<btSphereShape>(r);
}

bool SphereCollider::IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Placement& p = placement();
    const auto found = RaySphere(ray, p.origin, ScaledRadius(radius_, p.scale), maxDistance);
    if (!found) return false;
    hit.distance = found->distance;
    hit.normal = found->normal;
    hit.point = ray.GetPoint(found->distance);
    return true;
}

void SphereCollider::DumpShape(nlohmann::json& out) const { out["radius"] = radius_; }

}  // namespace vexa
