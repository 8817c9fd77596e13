#pragma once
// The wobble of ScalingAnim for a screen rectangle, around a rest scale of 1.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace vexa {
class RectTransform;
}

namespace pombo {

class BG_ButtonAnim : public vexa::Component {
public:
    bool start = false;
    float scale = 0.5f;
    float frecuency = 10.f;
    float transitionVelocity = 5.f;
    vexa::Ref<vexa::RectTransform> rkt;  // its own rectangle, taken when the scene starts
    float objectWith = 0.f;
    float objectHeight = 0.f;
    float actualTime = 0.f;
    float vel1 = 0.f;
    float scaleValor = 0.f;

    void Reset();
    void OnEnable() override { Reset(); }
    void Start() override;
    void Update() override;
};

}  // namespace pombo
