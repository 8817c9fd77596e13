/*
 * Puts a rectangle on a pair of anchors with its offsets reset, and prepares the origin an
 * animation starts from.
 */
#include "ui/animated/anchor_span.h"

#include "engine/ui/rect_transform.h"
#include "ui/vexa_extensions.h"

namespace pombo {

void AnchorSpan::ApplyFilling(vexa::RectTransform& rect, const vexa::Vec4& span) {
    rect.SetAnchors(Min(span), Max(span));
    VexaExtensions::ResetOffsets(rect);
}

void AnchorSpan::PrepareOrigin(vexa::RectTransform* rect, bool takeCurrentAsOrigin, bool placeOnOrigin,
                               vexa::Vec2& originMin, vexa::Vec2& originMax) {
    if (!rect) return;
    // Has to come before the placing: with both flags set the anchors stay as they are and only
    // the offsets change.
    if (takeCurrentAsOrigin) {
        originMin = rect->anchorMin();
        originMax = rect->anchorMax();
    }
    if (placeOnOrigin) ApplyFilling(*rect, Pack(originMin, originMax));
}

}  // namespace pombo
