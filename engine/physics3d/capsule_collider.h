#pragma once
// A capsule along one local axis: `height` is the whole length tip to tip (never less than the
// diameter). The axis scale scales the height, the larger of the other two the radius.
#include "engine/physics3d/collider.h"

namespace vexa {

enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    CapsuleDirection direction() const { return direction_; }
    void SetDirection(CapsuleDirection direction);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vec3 scale) override;
    bool IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    void DumpShape(nlohmann::json& out) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.f;
    CapsuleDirection direction_ = CapsuleDirection::Y;
};

}  // namespace vexa
