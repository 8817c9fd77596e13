#pragma once
// A one-second slide along x: the first from initialX to target1, the second from wherever the object
// is when it starts to target2. y and z stay.
#include "engine/core/component.h"

namespace pombo {

class LL_ObjMovements : public vexa::Component {
public:
    float initialX = 0;
    float target1 = 0;
    float target2 = 0;
    float animTime = 1.f;
    float actualTime = 0;
    bool start1 = false;
    bool start2 = false;

    // Activates the object (it waits hidden off screen) and starts the first slide.
    void StartFirstSlide();
    void StartSecondSlide();
    void Update() override;

private:
    // One frame of a slide; returns false once it has arrived.
    bool Slide(float from, float target);
    float secondFromX_ = 0;
};

}  // namespace pombo
