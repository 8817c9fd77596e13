/*
 * Steps a screen element's anchors through paired corner lists, each pair packed into one Vec4
 * waypoint.
 */
#include "ui/animated/element_rect_move_multiple_ac.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "ui/animated/anchor_span.h"

namespace pombo {

vexa::RectTransform* ElementRectMoveMultipleAC::rectTransform() const { return GetComponent<vexa::RectTransform>(); }

vexa::Vec4 ElementRectMoveMultipleAC::Waypoint(int index) const {
    if (index == 0) return AnchorSpan::Pack(originMinAnchor, originMaxAnchor);
    // Waypoint 0 is the origin, so destination n sits at list position n - 1; index must not
    // exceed DestinationCount().
    return AnchorSpan::Pack(destinyMinAnchors[index - 1], destinyMaxAnchors[index - 1]);
}

int ElementRectMoveMultipleAC::DestinationCount() const {
    // The shorter list decides, so three minimum and two maximum corners give two destinations,
    // each with both corners.
    return static_cast<int>(std::min(destinyMinAnchors.size(), destinyMaxAnchors.size()));
}

void ElementRectMoveMultipleAC::ApplyValue(const vexa::Vec4& anchors) {
    if (vexa::RectTransform* rect = rectTransform()) AnchorSpan::ApplyFilling(*rect, anchors);
}

void ElementRectMoveMultipleAC::PrepareOnEnable() {
    AnchorSpan::PrepareOrigin(rectTransform(), setOriginAnchorsOnEnable, setAnchorsFromOriginOnEnable,
                              originMinAnchor, originMaxAnchor);
}

}  // namespace pombo
