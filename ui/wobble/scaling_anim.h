#pragma once
// A wobble on an object's local scale around maxScale; starts on activation and on Reset, runs on
// real time so it also plays while the game is paused.
#include "engine/core/component.h"

namespace pombo {

class ScalingAnim : public vexa::Component {
public:
    bool start = false;
    float scale = 0.5f;     // amplitude
    float maxScale = 1.f;   // rest scale
    float frecuency = 10.f;
    float transitionVelocity = 5.f;  // decay per second, and how many seconds the wobble is updated
    float objectWith = 0.f;
    float objectHeight = 0.f;
    float actualTime = 0.f;
    float vel1 = 0.f;
    float scaleValor = 0.f;  // current deflection

    void Reset();
    void OnEnable() override { Reset(); }
    void Update() override;
};

}  // namespace pombo
