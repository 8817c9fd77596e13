#pragma once
// Slides a screen element by moving its anchors; the element always fills its anchors.
#include "engine/math/math.h"
#include "engine/ui/ui_rect.h"
#include "ui/animated/animated_value_ac.h"

namespace vexa {
class RectTransform;
}

namespace pombo {

class ElementRectMoveAC : public AnimatedValueAC<vexa::Vec4> {
public:
    ElementRectMoveAC() { duration = 0.5f; }

    bool setStartingAnchorAndPositionAtStart = true;
    bool setTargetAnchorAndPositionAtStop = true;
    // On every activation, before the automatic start, in this order.
    bool setOriginAnchorsOnEnable = false;                // origin = the current anchors
    bool setAnchorsFromOriginOnEnable = false;            // put the element on the origin anchors
    bool setDestinyPositionAsOriginAnchorOffset = false;  // destiny = destiny + origin
    // After the stop on deactivation: back to the origin.
    bool autoResetOnDisable = false;
    vexa::Vec2 originMinAnchor{0, 0};
    vexa::Vec2 originMaxAnchor{0, 0};
    vexa::Vec2 destinyMinAnchor{0, 0};
    vexa::Vec2 destinyMaxAnchor{0, 0};

    // The element's rectangle (empty when the object is not a screen element).
    vexa::Rect getRect() const;
    void SetStartAndEndPositions(vexa::Vec2 startMin, vexa::Vec2 startMax, vexa::Vec2 endMin, vexa::Vec2 endMax);

protected:
    vexa::Vec4 Waypoint(int index) const override;
    void ApplyValue(const vexa::Vec4& anchors) override;
    bool PlacesStartAtPlay() const override { return setStartingAnchorAndPositionAtStart; }
    AtStop AtStopPlacement() const override {
        return setTargetAnchorAndPositionAtStop ? AtStop::Destination : AtStop::Nothing;
    }
    void PrepareOnEnable() override;
    void AfterDisable() override;

private:
    vexa::RectTransform* rectTransform() const;
};

}  // namespace pombo
