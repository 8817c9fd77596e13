#pragma once
// A sphere around the collider's center; the largest scale axis scales the radius.
#include "engine/physics3d/collider.h"

namespace vexa {

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vec3 scale) override;
    bool IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    void DumpShape(nlohmann::json& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace vexa
