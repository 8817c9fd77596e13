#pragma once
// The finger bookkeeping the pet's touch controls share: one finger's movement since last frame, and
// two fingers' movements with the change of the pinch, where a zero point means "no previous point".
#include "engine/core/input.h"
#include "engine/math/math.h"

namespace pombo {

struct PetFingers {
    static constexpr float kZeroSquared = 1e-10f;

    vexa::Vec2 lastFinger1Pos{0, 0}, actualFinger1Pos{0, 0}, finger1Diference{0, 0};
    vexa::Vec2 lastFinger2Pos{0, 0}, actualFinger2Pos{0, 0}, finger2Diference{0, 0};
    float lastFingerDistance = 0, actualFingerDistance = 0, fingerDistance = 0;

    static bool IsZero(vexa::Vec2 p) { return glm::dot(p, p) < kZeroSquared; }
    static bool IsZero(float d) { return d * d < kZeroSquared; }

    // One finger by its phase; returns the movement to apply (zero unless it moved).
    vexa::Vec2 OneFinger(const vexa::Touch& touch);
    // Two fingers; fills both differences and fingerDistance (zero on the first two-finger frame).
    void TwoFingers(const vexa::Touch& first, const vexa::Touch& second);
};

}  // namespace pombo
