#pragma once
// Both anchors of a screen rectangle as one value that blends part by part: (min.x, min.y, max.x, max.y).
#include "engine/math/math.h"

namespace vexa {
class RectTransform;
}

namespace pombo {

struct AnchorSpan {
    static vexa::Vec4 Pack(vexa::Vec2 min, vexa::Vec2 max) { return {min.x, min.y, max.x, max.y}; }
    static vexa::Vec2 Min(const vexa::Vec4& span) { return {span.x, span.y}; }
    static vexa::Vec2 Max(const vexa::Vec4& span) { return {span.z, span.w}; }
    // Sets the anchors and zeroes the offsets, so the element fills its anchors.
    static void ApplyFilling(vexa::RectTransform& rect, const vexa::Vec4& span);
    // The activation steps of the anchor members: take the current anchors as the origin if asked,
    // then put the element on the origin if asked. Nothing happens without a rectangle.
    static void PrepareOrigin(vexa::RectTransform* rect, bool takeCurrentAsOrigin, bool placeOnOrigin,
                              vexa::Vec2& originMin, vexa::Vec2& originMax);
};

}  // namespace pombo
