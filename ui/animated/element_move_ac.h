#pragma once
// Moves an object from an origin to a destination, in world or local space.
#include <functional>

#include "engine/math/math.h"
#include "ui/animated/animated_value_ac.h"

namespace pombo {

class ElementMoveAC : public AnimatedValueAC<vexa::Vec3> {
public:
    bool setPositionOnLocal = false;
    bool setStartingPositionAtStart = true;
    bool setTargetPositionAtStop = true;
    // On every activation, before the automatic start: take the current position as the origin,
    // then shift the destination by the origin.
    bool setOriginPositionOnEnable = false;
    bool setDestinyPositionAsOriginPositionOffset = false;
    vexa::Vec3 originPosition{0, 0, 0};
    vexa::Vec3 destinyPosition{1, 1, 1};
    // Called each time the destination is reached going forward (end, loop wrap, ping-pong turn).
    std::function<void()> onAnimationComplete;

    void SetStartAndEndPositions(vexa::Vec3 start, vexa::Vec3 destiny);

protected:
    vexa::Vec3 Waypoint(int index) const override { return index == 0 ? originPosition : destinyPosition; }
    void ApplyValue(const vexa::Vec3& position) override;
    bool PlacesStartAtPlay() const override { return setStartingPositionAtStart; }
    AtStop AtStopPlacement() const override { return setTargetPositionAtStop ? AtStop::Destination : AtStop::Nothing; }
    void OnForwardEnd() override;
    void PrepareOnEnable() override;

private:
    vexa::Vec3 CurrentPosition() const;
};

}  // namespace pombo
