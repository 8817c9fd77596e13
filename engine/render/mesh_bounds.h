#pragma once
// Axis-aligned boxes: a mesh's extent, a renderer's extent in the world.
#include <array>

#include "engine/math/math.h"

namespace vexa {

struct Bounds {
    Vec3 center{0, 0, 0};
    Vec3 extents{0, 0, 0};  // half the size

    Bounds() = default;
    Bounds(Vec3 center_, Vec3 size) : center(center_), extents(size * 0.5f) {}
    static Bounds FromMinMax(Vec3 min, Vec3 max) { return Bounds((min + max) * 0.5f, max - min); }

    Vec3 size() const { return extents * 2.f; }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }

    // Grows to take in the point (the box always keeps its current extent, even an empty one at the origin).
    void Encapsulate(Vec3 p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }
    void Encapsulate(const Bounds& other) {
        *this = FromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
    }
    bool Contains(Vec3 p) const {
        const Vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
    }
    std::array<Vec3, 8> Corners() const {
        std::array<Vec3, 8> corners;
        for (int i = 0; i < 8; ++i)
            corners[i] = center + Vec3(i & 1 ? extents.x : -extents.x, i & 2 ? extents.y : -extents.y,
                                       i & 4 ? extents.z : -extents.z);
        return corners;
    }
    // The box around this one carried through a matrix (local bounds to world bounds).
    Bounds Transformed(const Mat4& m) const {
        const auto corners = Corners();
        Vec3 first = Vec3(m * Vec4(corners[0], 1.f));
        Vec3 lo = first, hi = first;
        for (int i = 1; i < 8; ++i) {
            const Vec3 p = Vec3(m * Vec4(corners[i], 1.f));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        return FromMinMax(lo, hi);
    }
};

}  // namespace vexa
