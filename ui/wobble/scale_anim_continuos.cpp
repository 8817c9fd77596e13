/*
 * Update runs one half of the pulse per frame; both halves share one clock, and its expiry flips
 * state to hand over.
 */
#include "ui/wobble/scale_anim_continuos.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace pombo {

void ScaleAnimContinuos::Update() {
    if (state) Grow();
    else Reduce();
}

float ScaleAnimContinuos::Advance() {
    actualTime += vexa::Time::deltaTime();
    // A half of no length is over at once.
    return changeTime > 0.f ? vexa::Mathf::Clamp01(actualTime / changeTime) : 1.f;
}

void ScaleAnimContinuos::EndHalfIfDue() {
    if (actualTime < changeTime) return;
    // Time past changeTime is dropped, not carried over: with 0.15 s frames a 0.4 s half takes
    // three frames, 0.45 s.
    actualTime = 0.f;
    state = !state;
}

void ScaleAnimContinuos::Grow() {
    const float k = Advance();
    transform().SetLocalScale(minV3 + (maxV3 - minV3) * k);
    EndHalfIfDue();
}

void ScaleAnimContinuos::Reduce() {
    const float k = Advance();
    transform().SetLocalScale(maxV3 + (minV3 - maxV3) * k);
    EndHalfIfDue();
}

}  // namespace pombo
