#pragma once
// Moves an object in world space through a list of destinations, leg by leg. LOOP goes on from the
// last destination to the first; the ping-pong types come back through the destinations to the origin.
#include <vector>

#include "engine/math/math.h"
#include "ui/animated/animated_value_ac.h"

namespace pombo {

class ElementMoveMultipleAC : public AnimatedValueAC<vexa::Vec3> {
public:
    ElementMoveMultipleAC() : AnimatedValueAC(RunRules{.loopRestartsFromOrigin = false, .stopPlacesHeading = true}) {}

    bool setStartingPositionAtStart = true;
    bool setTargetPositionAtStop = true;  // places the destination it is heading for
    bool setOriginPositionOnEnable = false;
    vexa::Vec3 originPosition{0, 0, 0};
    std::vector<vexa::Vec3> destinyPositions;

    void SetStartAndEndPositions(vexa::Vec3 start, std::vector<vexa::Vec3> destinations);

protected:
    vexa::Vec3 Waypoint(int index) const override { return index == 0 ? originPosition : destinyPositions[index - 1]; }
    int DestinationCount() const override { return static_cast<int>(destinyPositions.size()); }
    void ApplyValue(const vexa::Vec3& position) override { transform().SetPosition(position); }
    bool PlacesStartAtPlay() const override { return setStartingPositionAtStart; }
    AtStop AtStopPlacement() const override { return setTargetPositionAtStop ? AtStop::Destination : AtStop::Nothing; }
    void PrepareOnEnable() override;
};

}  // namespace pombo
