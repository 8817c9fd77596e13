/*
 * Finds a point's barycentric weights on a triangle and the triangle's nearest point to it, using
 * dot products of edge vectors only, so both work in 3D without projecting to an axis plane.
 */
#include "engine/physics3d/triangle_math.h"

namespace vexa {

Vec3 Barycentric(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 v0 = b - a, v1 = c - a, v2 = p - a;
    const float d00 = glm::dot(v0, v0), d01 = glm::dot(v0, v1), d11 = glm::dot(v1, v1);
    const float d20 = glm::dot(v2, v0), d21 = glm::dot(v2, v1);
    const float denom = d00 * d11 - d01 * d01;
    // denom is the squared length of the edges' cross product, near zero for a collapsed triangle;
    // the negated test also catches NaN.
    if (!(std::fabs(denom) > 1e-20f)) return Vec3(1.f, 0.f, 0.f);
    // For a = (0, 0, 0), b = (2, 0, 0), c = (0, 2, 0) and p = (1, 0.5, 0): denom = 16, v = 8 / 16
    // = 0.5, w = 4 / 16 = 0.25, leaving 0.25 for a.
    const float v = (d11 * d20 - d01 * d21) / denom;
    const float w = (d00 * d21 - d01 * d20) / denom;
    return Vec3(1.f - v - w, v, w);
}

// Ericson, "Real-Time Collision Detection", 5.1.5: which feature (corner, edge, face) is nearest.
Vec3 ClosestPointOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0.f && d2 <= 0.f) return a;
    const Vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.f && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    // With ab = (4, 0, 0) and p - a = (1, -1, 0), d1 = 4 and d3 = -12, so the nearest point lies 4
    // / 16 = 0.25 along ab.
    if (vc <= 0.f && d1 >= 0.f && d3 <= 0.f) return a + ab * (d1 / (d1 - d3));
    const Vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.f && d2 >= 0.f && d6 <= 0.f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.f && (d4 - d3) >= 0.f && (d5 - d6) >= 0.f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denom = 1.f / (va + vb + vc);
    // If the three areas sum to zero the reciprocal is infinite, and corner a is returned instead
    // of NaN.
    if (!std::isfinite(denom)) return a;
    return a + ab * (vb * denom) + ac * (vc * denom);
}

}  // namespace vexa
