/*
 * Turns the shared wobble's deflection into local scale each frame until Advance returns false.
 */
#include "ui/wobble/scaling_anim.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "ui/wobble/wobble.h"

namespace pombo {

void ScalingAnim::Reset() {
    start = true;
    // Advance stops once the clock passes its limit, so a replay needs it rewound.
    actualTime = 0.f;
}

void ScalingAnim::Update() {
    if (!start) return;
    if (!Wobble::Advance(actualTime, scaleValor, scale, frecuency, transitionVelocity, vexa::Time::unscaledDeltaTime()))
        return;
    transform().SetLocalScale(vexa::Vec3(maxScale + scaleValor, maxScale - scaleValor, maxScale));
}

}  // namespace pombo
