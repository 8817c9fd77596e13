/*
 * Gives Bullet a box shape and answers rays itself, both from half the size times the absolute
 * scale, so mirrored objects work too.
 */
#include "engine/physics3d/box_collider.h"

#include <nlohmann/json.hpp>

#include "engine/physics3d/bullet_bridge.h"
#include "engine/physics3d/ray_shapes.h"

namespace vexa {

void BoxCollider::SetSize(Vec3 size) {
    if (!IsFinite(size)) return;
    size_ = glm::abs(size);
    MarkShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(Vec3 scale) {
    const Vec3 half = size_ * glm::abs(scale) * 0.5f;
    // Only a box with no extent at all has no shape. Size (2, 4, 0) at scale 1 gives halves (1, 2,
    // 0) and stays a flat box.
    if (half.x <= 0.f && half.y <= 0.f && half.z <= 0.f) return nullptr;
    return std::make_unique<btBoxShape>(ToBt(half));
}

bool BoxCollider::IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Placement& p = placement();
    const auto found = RayBox(ray, p.origin, p.rotation, size_ * glm::abs(p.scale) * 0.5f, maxDistance);
    if (!found) return false;
    hit.distance = found->distance;
    hit.normal = found->normal;
    hit.point = ray.GetPoint(found->distance);
    return true;
}

void BoxCollider::DumpShape(nlohmann::json& out) const { out["size"] = {size_.x, size_.y, size_.z}; }

}  // namespace vexa
