#pragma once
// What a component is to the screen-element passes, worked out once per class: the passes look at
// every component of every object each frame, and a dynamic_cast per look was most of their cost.
#include <cstdint>

namespace vexa {

class Component;

enum UiKind : uint8_t {
    kUiNone = 0,
    kUiCanvas = 1 << 0,
    kUiCanvasGroup = 1 << 1,
    kUiClipper = 1 << 2,
    kUiMask = 1 << 3,
    kUiGraphic = 1 << 4,
    kUiRaycastFilter = 1 << 5,
};

uint8_t UiKindOf(const Component& component);

}  // namespace vexa
