#pragma once
// A box of `size` (local units) around the collider's center.
#include "engine/physics3d/collider.h"

namespace vexa {

class BoxCollider : public Collider {
public:
    Vec3 size() const { return size_; }
    // Negative sides are taken as their absolute value.
    void SetSize(Vec3 size);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vec3 scale) override;
    bool IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    void DumpShape(nlohmann::json& out) const override;

private:
    Vec3 size_{1, 1, 1};
};

}  // namespace vexa
