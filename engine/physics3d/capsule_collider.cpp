/*
 * Describes a capsule by radius, height and axis, and derives its scaled form in one helper.
 * BuildShape and IntersectRay both go through that helper, so the simulation and ray hits agree on
 * the size. The setters mark the shape changed so that it gets rebuilt.
 */
#include "engine/physics3d/capsule_collider.h"

#include <nlohmann/json.hpp>

#include "engine/physics3d/bullet_bridge.h"
#include "engine/physics3d/ray_shapes.h"

namespace vexa {
namespace {

struct ScaledCapsule {
    float radius;
    float halfSegment;  // from the centre to each end sphere's centre
};

// Radius 0.5 and height 2 along Y at scale (1, 3, 2) give radius 1, half height 3 and halfSegment
// 2.
ScaledCapsule Scaled(float radius, float height, int axis, Vec3 scale) {
    const Vec3 s = glm::abs(scale);
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float r = radius * across;
    // Keeps halfSegment from going negative: at scale (4, 1, 1) that capsule has radius 2 but half
    // height 1, so it becomes a sphere.
    const float half = std::max(height * s[axis] * 0.5f, r);
    return {r, half - r};
}

}  // namespace

void CapsuleCollider::SetRadius(float radius) {
    if (!std::isfinite(radius)) return;
    radius_ = std::fabs(radius);
    MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (!std::isfinite(height)) return;
    height_ = std::fabs(height);
    MarkShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
    direction_ = direction;
    MarkShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(Vec3 scale) {
    const ScaledCapsule c = Scaled(radius_, height_, static_cast<int>(direction_), scale);
    if (c.radius <= 0.f) return nullptr;
    // Bullet's capsule length runs between the end spheres' centres, not from tip to tip.
    const float length = c.halfSegment * 2.f;
    switch (direction_) {
        case CapsuleDirection::X: return std::make_unique<btCapsuleShapeX>(c.radius, length);
        case CapsuleDirection::Y: return std::make_unique<btCapsuleShape>(c.radius, length);
        case CapsuleDirection::Z: return std::make_unique<btCapsuleShapeZ>(c.radius, length);
    }
    return nullptr;
}

bool CapsuleCollider::IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Placement& p = placement();
    const int axis = static_cast<int>(direction_);
    const ScaledCapsule c = Scaled(radius_, height_, axis, p.scale);
    Vec3 along(0.f);
    // The scale is already in halfSegment, so the offset only needs rotating.
    along[axis] = c.halfSegment;
    const Vec3 offset = p.rotation * along;
    const auto found = RayCapsule(ray, p.origin - offset, p.origin + offset, c.radius, maxDistance);
    if (!found) return false;
    hit.distance = found->distance;
    hit.normal = found->normal;
    hit.point = ray.GetPoint(found->distance);
    return true;
}

void CapsuleCollider::DumpShape(nlohmann::json& out) const {
    out["radius"] = radius_;
    out["height"] = height_;
    out["direction"] = static_cast<int>(direction_);
}

}  // namespace vexa
