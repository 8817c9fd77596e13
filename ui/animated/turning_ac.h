#pragma once
// What the two rotation members share: angles in degrees set axis by axis on the local rotation, a
// SINGLE run that goes on past 1 until stopped, a LOOP that wraps without placing the target, no
// automatic start by default, and a stop that goes back to the start angles.
#include "engine/math/math.h"
#include "ui/animated/animated_value_ac.h"

namespace pombo {

template <class TAngles>
class TurningAC : public AnimatedValueAC<TAngles> {
    using Base = AnimatedValueAC<TAngles>;

public:
    bool setStartingRotationAtStart = true;
    bool setStartingRotationAtStop = true;
    TAngles startRotation{};
    TAngles targetRotation{};

    // Leaves the element idle and keeps it from starting on activation.
    void initTurnedOff() {
        this->autoStartOnEnable = false;
        this->isAnimating = false;
    }
    // Clears the rotation, then applies the start angles.
    void ResetToStartingPoint() override {
        this->Reset();
        this->transform().SetLocalRotation(vexa::QuatIdentity());
        this->ApplyValue(startRotation);
    }

protected:
    TurningAC(TAngles start, TAngles target)
        : Base(typename Base::RunRules{.singleEnds = false, .loopPlacesTarget = false}),
          startRotation(start),
          targetRotation(target) {
        this->autoStartOnEnable = false;
    }

    TAngles Waypoint(int index) const override { return index == 0 ? startRotation : targetRotation; }
    bool PlacesStartAtPlay() const override { return setStartingRotationAtStart; }
    typename Base::AtStop AtStopPlacement() const override {
        return setStartingRotationAtStop ? Base::AtStop::Start : Base::AtStop::Nothing;
    }
};

}  // namespace pombo
