/*
 * Animates both anchor corners as one Vec4, so a single blended value carries the minimum and
 * maximum together. Waypoint packs the corners, and ApplyValue hands the blend to AnchorSpan.
 * Without a rect transform, ApplyValue does nothing and getRect returns a default rectangle.
 */
#include "ui/animated/element_rect_move_ac.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "ui/animated/anchor_span.h"

namespace pombo {

vexa::RectTransform* ElementRectMoveAC::rectTransform() const { return GetComponent<vexa::RectTransform>(); }

vexa::Rect ElementRectMoveAC::getRect() const {
    const vexa::RectTransform* rect = rectTransform();
    return rect ? rect->rect() : vexa::Rect();
}

void ElementRectMoveAC::SetStartAndEndPositions(vexa::Vec2 startMin, vexa::Vec2 startMax, vexa::Vec2 endMin,
                                                vexa::Vec2 endMax) {
    originMinAnchor = startMin;
    originMaxAnchor = startMax;
    destinyMinAnchor = endMin;
    destinyMaxAnchor = endMax;
}

vexa::Vec4 ElementRectMoveAC::Waypoint(int index) const {
    return index == 0 ? AnchorSpan::Pack(originMinAnchor, originMaxAnchor)
                      : AnchorSpan::Pack(destinyMinAnchor, destinyMaxAnchor);
}

void ElementRectMoveAC::ApplyValue(const vexa::Vec4& anchors) {
    if (vexa::RectTransform* rect = rectTransform()) AnchorSpan::ApplyFilling(*rect, anchors);
}

void ElementRectMoveAC::PrepareOnEnable() {
    AnchorSpan::PrepareOrigin(rectTransform(), setOriginAnchorsOnEnable, setAnchorsFromOriginOnEnable,
                              originMinAnchor, originMaxAnchor);
    // Comes after PrepareOrigin because the offset uses the origin it may have just changed:
    // origin minimum (0.1, 0) turns destiny minimum (0.5, 0) into (0.6, 0).
    if (setDestinyPositionAsOriginAnchorOffset) {
        destinyMinAnchor += originMinAnchor;
        destinyMaxAnchor += originMaxAnchor;
    }
}

void ElementRectMoveAC::AfterDisable() {
    if (autoResetOnDisable) ResetToStartingPoint();
}

}  // namespace pombo
