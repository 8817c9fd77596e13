#pragma once
// What the event system tells handlers about a pointer (one per finger).
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace vexa {

class GameObject;

struct RaycastResult {
    Ref<GameObject> gameObject;
    float distance = 0;         // along the ray for world hits; 0 for screen elements
    Vec2 screenPosition{0, 0};
    Vec3 worldPosition{0, 0, 0};
    Vec3 worldNormal{0, 0, 0};
    int sortingOrder = 0;
    int depth = 0;              // drawing position: higher is on top
    bool screenElement = false; // a screen-canvas element (always above world hits)
    bool isValid() const { return static_cast<bool>(gameObject); }
};

class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }

private:
    bool used_ = false;
};

enum class InputButton { Left, Right, Middle };

class PointerEventData : public BaseEventData {
public:
    int pointerId = 0;                // the finger id
    InputButton button = InputButton::Left;
    Vec2 position{0, 0};              // screen pixels, origin bottom-left
    Vec2 delta{0, 0};                 // since the last frame
    Vec2 pressPosition{0, 0};
    Ref<GameObject> pointerEnter;     // the object under the pointer
    Ref<GameObject> pointerPress;     // the object that took the press (its down or click handler)
    Ref<GameObject> rawPointerPress;  // the object hit by the press, handler or not
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;      // the object that takes the drag
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0;

    bool IsPointerMoving() const { return delta.x != 0.f || delta.y != 0.f; }
};

}  // namespace vexa
