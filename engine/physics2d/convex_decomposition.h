#pragma once
// Splits a polygon outline into convex pieces small enough for the physics shapes.
#include <vector>

#include "engine/math/math.h"

namespace vexa {

struct ConvexSplit {
    std::vector<std::vector<Vec2>> pieces;  // counter-clockwise, each convex with at most maxVertices points
    bool crossed = false;                    // the outline crosses itself; the pieces cover what could be cut
};

// An outline of either winding; repeated and collinear points are dropped. Fewer than three distinct
// corners, or no area, give no pieces.
ConvexSplit SplitIntoConvex(const std::vector<Vec2>& outline, int maxVertices);

float SignedArea(const std::vector<Vec2>& points);
// Counter-clockwise hull without collinear points; points closer than `weld` count as one.
std::vector<Vec2> ConvexHull(std::vector<Vec2> points, float weld);

}  // namespace vexa
