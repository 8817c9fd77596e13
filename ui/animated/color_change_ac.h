#pragma once
// What the two colour members share: a start and a target colour (both white by default), placing
// the start on Play and the target on Stop.
#include "engine/math/color.h"
#include "ui/animated/animated_value_ac.h"

namespace pombo {

class ColorChangeAC : public AnimatedValueAC<vexa::Color> {
public:
    bool setStartingColorAtStart = true;
    bool setTargetColorAtStop = true;
    vexa::Color startColor = vexa::Color::White();
    vexa::Color targetColor = vexa::Color::White();

protected:
    vexa::Color Waypoint(int index) const override { return index == 0 ? startColor : targetColor; }
    bool PlacesStartAtPlay() const override { return setStartingColorAtStart; }
    AtStop AtStopPlacement() const override { return setTargetColorAtStop ? AtStop::Destination : AtStop::Nothing; }
};

}  // namespace pombo
