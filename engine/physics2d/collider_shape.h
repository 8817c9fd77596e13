#pragma once
// The geometry a collider hands to the physics world: circles and convex polygons, first in the
// collider object's own space, then placed in its body's space.
#include <array>
#include <vector>

#include "engine/math/math.h"

namespace vexa {

struct ShapePiece {
    static constexpr int kMaxPoints = 8;  // the physics library's polygon limit
    bool isCircle = false;
    Vec2 center{0, 0};
    float radius = 0;
    std::array<Vec2, kMaxPoints> points{};
    int count = 0;

    static ShapePiece Circle(Vec2 center, float radius) {
        ShapePiece p;
        p.isCircle = true;
        p.center = center;
        p.radius = radius;
        return p;
    }
    static ShapePiece Polygon(const std::vector<Vec2>& corners) {
        ShapePiece p;
        for (Vec2 c : corners)
            if (p.count < kMaxPoints) p.points[static_cast<size_t>(p.count++)] = c;
        return p;
    }
};

// An affine map of the plane: from a collider object's local space into its body's space.
struct Placement2D {
    glm::mat2 linear{1.f};
    Vec2 translation{0, 0};

    Vec2 Apply(Vec2 p) const { return linear * p + translation; }
    // Circles take the larger of the two axis scales.
    float RadiusScale() const { return std::max(glm::length(linear[0]), glm::length(linear[1])); }
    bool operator==(const Placement2D& o) const { return linear == o.linear && translation == o.translation; }
    bool operator!=(const Placement2D& o) const { return !(*this == o); }
};

struct Bounds2D {
    Vec2 min{0, 0};
    Vec2 max{0, 0};
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    Vec2 extents() const { return (max - min) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

}  // namespace vexa
