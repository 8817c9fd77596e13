#pragma once
// Grows or shrinks an object's local scale: popups appear and go, buttons pulse.
#include "engine/math/math.h"
#include "ui/animated/animated_value_ac.h"

namespace pombo {

class ElementScaleAC : public AnimatedValueAC<vexa::Vec3> {
public:
    bool setStartingScaleAtStart = true;
    bool setStartingScaleAtStop = false;
    bool setTargetScaleAtStop = true;  // when setStartingScaleAtStop is off
    vexa::Vec3 startScale{0, 0, 0};
    vexa::Vec3 targetScale{1, 1, 1};

    void SetStartingScale();
    void SetEndingScale();

protected:
    vexa::Vec3 Waypoint(int index) const override { return index == 0 ? startScale : targetScale; }
    void ApplyValue(const vexa::Vec3& scale) override;
    bool PlacesStartAtPlay() const override { return setStartingScaleAtStart; }
    AtStop AtStopPlacement() const override;
};

}  // namespace pombo
