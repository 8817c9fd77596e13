/*
 * Holds a circle's radius and supplies it, centred on the offset, as a single circle piece.
 */
#include "engine/physics2d/circle_collider2d.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace vexa {

void CircleCollider2D::SetRadius(float radius) {
    // Rejects NaN and infinity; a negative radius is stored without its sign, so -2 becomes 2.
    if (!std::isfinite(radius) || radius == radius_) return;
    radius_ = std::fabs(radius);
    MarkShapeChanged();
}

void CircleCollider2D::BuildShapes(std::vector<ShapePiece>& out) const { out.push_back(ShapePiece::Circle(offset(), radius_)); }

void CircleCollider2D::DumpShape(nlohmann::json& out) const { out["radius"] = radius_; }

}  // namespace vexa
