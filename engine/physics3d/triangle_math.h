#pragma once
// Small geometry on single triangles, shared by the mesh collider's hits and the paint kit.
#include "engine/math/math.h"

namespace vexa {

// Weights (wa, wb, wc) with p = wa*a + wb*b + wc*c for p projected onto the triangle's plane;
// a degenerate triangle gives (1, 0, 0).
Vec3 Barycentric(Vec3 p, Vec3 a, Vec3 b, Vec3 c);
// The point of the (filled) triangle nearest to p.
Vec3 ClosestPointOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c);
inline Vec2 InterpolateUv(Vec3 weights, Vec2 a, Vec2 b, Vec2 c) {
    return a * weights.x + b * weights.y + c * weights.z;
}

}  // namespace vexa
