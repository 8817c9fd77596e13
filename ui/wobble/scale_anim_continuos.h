#pragma once
// A steady pulse of the local scale between two sizes, on scaled time, forever. It starts shrinking,
// so the object jumps to maxV3 in its first frame.
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace pombo {

class ScaleAnimContinuos : public vexa::Component {
public:
    float changeTime = 0.4f;  // seconds per half of the pulse
    float actualTime = 0.f;
    bool state = false;  // false: shrinking, true: growing
    vexa::Vec3 minV3{1, 1, 1};
    vexa::Vec3 maxV3{1.2f, 1.2f, 1.2f};

    void Update() override;
    // One frame of each half of the pulse.
    void Grow();
    void Reduce();

private:
    // Advances the clock and returns the blend of this half, clamped to [0, 1].
    float Advance();
    // Flips the half once its time is up.
    void EndHalfIfDue();
};

}  // namespace pombo
