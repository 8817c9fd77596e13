#pragma once
// Slides a screen element's anchors through lists of destinations (minimum and maximum corners taken
// pairwise), leg by leg, the element filling its anchors after every step.
#include <vector>

#include "engine/math/math.h"
#include "ui/animated/animated_value_ac.h"

namespace vexa {
class RectTransform;
}

namespace pombo {

class ElementRectMoveMultipleAC : public AnimatedValueAC<vexa::Vec4> {
public:
    ElementRectMoveMultipleAC() : AnimatedValueAC(RunRules{.loopRestartsFromOrigin = false, .stopPlacesHeading = true}) {}

    bool setStartingAnchorAndPositionAtStart = true;
    bool setTargetAnchorAndPositionAtStop = true;  // places the destination it is heading for
    bool setOriginAnchorsOnEnable = false;
    bool setAnchorsFromOriginOnEnable = false;
    vexa::Vec2 originMinAnchor{0, 0};
    vexa::Vec2 originMaxAnchor{0, 0};
    // Same length; an unpaired tail is ignored.
    std::vector<vexa::Vec2> destinyMinAnchors;
    std::vector<vexa::Vec2> destinyMaxAnchors;

protected:
    vexa::Vec4 Waypoint(int index) const override;
    int DestinationCount() const override;
    void ApplyValue(const vexa::Vec4& anchors) override;
    bool PlacesStartAtPlay() const override { return setStartingAnchorAndPositionAtStart; }
    AtStop AtStopPlacement() const override {
        return setTargetAnchorAndPositionAtStop ? AtStop::Destination : AtStop::Nothing;
    }
    void PrepareOnEnable() override;

private:
    vexa::RectTransform* rectTransform() const;
};

}  // namespace pombo
