/*
 * Draws integers, floats and points in or on a unit circle or sphere from one shared generator, so
 * each draw advances the sequence for all callers. The shapes are built on the float Range by
 * drawing again until a point fits.
 */
#pragma once
// One seedable source of randomness. Integer ranges exclude the maximum, float ranges include both ends.
#include <cstdint>
#include <random>

#include "engine/math/math.h"

namespace vexa {

class Random {
public:
    static void Seed(uint32_t seed) { engine().seed(seed); }
    // [min, max); returns min when max <= min.
    static int Range(int min, int max) {
        if (max <= min) return min;
        // The distribution includes both bounds, hence max - 1: Range(0, 3) gives 0, 1 or 2.
        return std::uniform_int_distribution<int>(min, max - 1)(engine());
    }
    // [min, max]
    static float Range(float min, float max) {
        if (max < min) std::swap(min, max);
        if (max == min) return min;
        // A float holds every integer up to 2^24 exactly, so t can be 0 and 1 as well; a draw of
        // 8388608 gives 0.5.
        float t = std::uniform_int_distribution<uint32_t>(0, kSteps)(engine()) / float(kSteps);
        return min + (max - min) * t;
    }
    static float Value() { return Range(0.f, 1.f); }
    static Vec2 InsideUnitCircle();
    static Vec3 InsideUnitSphere();
    static Vec3 OnUnitSphere();

private:
    static constexpr uint32_t kSteps = 1u << 24;
    static std::mt19937& engine() {
        // The fixed seed gives the same sequence on every run until Seed is called.
        static std::mt19937 e(12345u);
        return e;
    }
};

// Points in the square's corners are rejected and not scaled inwards, which keeps the spread even;
// about 79% of draws pass.
inline Vec2 Random::InsideUnitCircle() {
    for (;;) {
        Vec2 p(Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}
inline Vec3 Random::InsideUnitSphere() {
    for (;;) {
        Vec3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}
inline Vec3 Random::OnUnitSphere() {
    for (;;) {
        Vec3 p = InsideUnitSphere();
        float l = glm::length(p);
        // Too short a vector is redrawn, as dividing by a length near zero would give a poor
        // direction.
        if (l > 1e-3f) return p / l;
    }
}

}  // namespace vexa
