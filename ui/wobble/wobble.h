#pragma once
// The squash-and-stretch swing shared by the wobble components: |sin(2 f t)| dying out as e^(-v t).

namespace pombo {

struct Wobble {
    // One frame of real time. While `actualTime` has not passed `transitionVelocity`, advances it and
    // sets the deflection; returns false (touching nothing) once the wobble is over.
    static bool Advance(float& actualTime, float& scaleValor, float scale, float frecuency, float transitionVelocity,
                        float unscaledDeltaTime);
};

}  // namespace pombo
