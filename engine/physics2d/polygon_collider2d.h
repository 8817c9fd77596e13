#pragma once
// A polygon outline of any shape that does not cross itself: convex outlines of up to eight corners are
// one shape, others are cut into convex pieces.
#include "engine/physics2d/collider2d.h"

namespace vexa {

class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

protected:
    void BuildShapes(std::vector<ShapePiece>& out) const override;
    void DumpShape(nlohmann::json& out) const override;

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace vexa
