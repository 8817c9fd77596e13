/*
 * Supplies the two waypoints of an opacity fade, index 0 being the start alpha and any other index
 * the target, with a flag each for placing them on Play and Stop.
 */
#pragma once
// Fades the object's canvas group (added when the object has none).
#include "ui/animated/animated_value_ac.h"

namespace vexa {
class CanvasGroup;
}

namespace pombo {

class ElementCanvasGroupAplhaChangeAC : public AnimatedValueAC<float> {
public:
    // Despite their names, these two flags place alpha values, not colours.
    bool setStartingColorAtStart = true;
    bool setTargetColorAtStop = true;
    float startAlpha = 0.f;
    float targetAlpha = 1.f;

protected:
    float Waypoint(int index) const override { return index == 0 ? startAlpha : targetAlpha; }
    void ApplyValue(const float& alpha) override;
    bool PlacesStartAtPlay() const override { return setStartingColorAtStart; }
    AtStop AtStopPlacement() const override { return setTargetColorAtStop ? AtStop::Destination : AtStop::Nothing; }

private:
    vexa::CanvasGroup& group();
};

}  // namespace pombo
