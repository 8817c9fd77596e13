/*
 * Holds a box's size and turns it, centred on the offset, into one polygon; setting a new size
 * only marks the shape as changed.
 */
#include "engine/physics2d/box_collider2d.h"

#include <nlohmann/json.hpp>

#include "engine/physics2d/box2d_bridge.h"

namespace vexa {

void BoxCollider2D::SetSize(Vec2 size) {
    if (!IsFinite(size) || size == size_) return;
    // A size of (-2, 3) is stored as (2, 3), so the corners in BuildShapes keep their winding.
    size_ = glm::abs(size);
    MarkShapeChanged();
}

void BoxCollider2D::BuildShapes(std::vector<ShapePiece>& out) const {
    const Vec2 h = size_ * 0.5f, o = offset();
    out.push_back(ShapePiece::Polygon({o + Vec2(-h.x, -h.y), o + Vec2(h.x, -h.y), o + Vec2(h.x, h.y), o + Vec2(-h.x, h.y)}));
}

void BoxCollider2D::DumpShape(nlohmann::json& out) const { out["size"] = {size_.x, size_.y}; }

}  // namespace vexa
