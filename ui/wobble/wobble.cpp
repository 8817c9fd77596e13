/*
 * Computes a decaying deflection from the caller's clock, keeping no state itself.
 */
#include "ui/wobble/wobble.h"

#include <cmath>

namespace pombo {

bool Wobble::Advance(float& actualTime, float& scaleValor, float scale, float frecuency, float transitionVelocity,
                     float unscaledDeltaTime) {
    if (actualTime > transitionVelocity) return false;
    actualTime += unscaledDeltaTime;
    const float t = actualTime;
    // The absolute value keeps the sign of scale, so the swing never reverses direction.
    scaleValor = scale * std::fabs(std::sin(t * frecuency * 2.f)) / std::exp(t * transitionVelocity);
    return true;
}

}  // namespace pombo
