#pragma once
// Clipping of an element's children to its rectangle. Both kinds clip to the rectangle's bounds on
// screen (a rotated mask clips to the box around it); pointer hits outside it miss everything below.
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/ui/raycast_filter.h"
#include "engine/ui/ui_rect.h"

namespace vexa {

class RectTransform;

class UiClipper : public Component, public ICanvasRaycastFilter {
public:
    bool IsRaycastLocationValid(Vec2 screenPoint) const override;
    // The clip in the canvas's space (screen pixels for screen canvases), or none without a rectangle.
    std::optional<Rect> ClipRectInCanvas() const;
    void DumpState(nlohmann::json& out) const override;
};

// Clips with its element's shape; the element's own graphic shows only if showMaskGraphic.
class Mask : public UiClipper {
public:
    bool showMaskGraphic = true;
    void DumpState(nlohmann::json& out) const override;
};

class RectMask2D : public UiClipper {};

}  // namespace vexa
