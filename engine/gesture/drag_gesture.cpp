/*
 * Moves the object by listening to its TouchGesture: the press records where the object and finger
 * are, and each drag step places the object from those values. The subscription lasts from
 * OnEnable to OnDisable.
 */
#include "engine/gesture/drag_gesture.h"

#include "engine/core/game_object.h"
#include "engine/gesture/touch_gesture.h"

namespace vexa {

void DragGesture::Awake() {
    TouchGesture* existing = GetComponent<TouchGesture>();
    gesture_ = Ref<TouchGesture>(existing ? existing : &gameObject().AddComponent<TouchGesture>());
}

void DragGesture::OnEnable() {
    if (TouchGesture* g = gesture_.get())
        token_ = g->Subscribe([this](TouchGesture& gesture, TouchGestureEvent event) { OnGesture(gesture, static_cast<int>(event)); });
}

void DragGesture::OnDisable() {
    // The listener captures this component, so it must not outlive the enabled state.
    if (TouchGesture* g = gesture_.get()) g->Unsubscribe(token_);
    token_ = 0;
}

bool DragGesture::isDragging() const {
    const TouchGesture* g = gesture_.get();
    return g && g->isHeld() && isActiveAndEnabled();
}

void DragGesture::OnGesture(TouchGesture& gesture, int event) {
    switch (static_cast<TouchGestureEvent>(event)) {
        case TouchGestureEvent::FingerDown:
            pressPosition_ = transform().position();
            // Keeps the object from jumping to the finger: object x 5 and finger x 4 give offset
            // 1, so a finger at 6 puts the object at 7.
            offset_ = pressPosition_ - gesture.fingerWorldPosition();
            break;
        case TouchGestureEvent::Drag:
            transform().SetPosition(Constrain(gesture.fingerWorldPosition() + offset_));
            break;
        case TouchGestureEvent::Up:
            break;
    }
}

// Bounds are applied after the locks and win over them: y locked at 5 with a bounds maximum of 3
// ends at 3.
Vec3 DragGesture::Constrain(Vec3 position) const {
    if (lockX) position.x = pressPosition_.x;
    if (lockY) position.y = pressPosition_.y;
    if (lockZ) position.z = pressPosition_.z;
    if (useBounds) position = glm::clamp(position, bounds.min(), bounds.max());
    return position;
}

}  // namespace vexa
