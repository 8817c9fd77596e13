/*
 * Lets a finger pull a physics body about: the gesture's messages set the held flag and the point
 * to follow, and FixedUpdate turns the distance to that point into a velocity. A refused grab
 * leaves the flag off, so the drag and release messages that follow it do nothing.
 */
#include "chemistry/common/draggable_tablet.h"

#include "engine/core/game_object.h"
#include "engine/gesture/touch_gesture.h"
#include "engine/physics2d/collider2d.h"

namespace pombo {

void DraggableTablet::Awake() {
    gesture_ = vexa::Ref<vexa::TouchGesture>(GetComponent<vexa::TouchGesture>());
    if (!rb) rb = vexa::Ref<vexa::Rigidbody2D>(GetComponent<vexa::Rigidbody2D>());
    if (!polyCol) polyCol = vexa::Ref<vexa::PolygonCollider2D>(GetComponent<vexa::PolygonCollider2D>());
    BindMessage("FingerDown", [this] { FingerDown(); });
    BindMessage("DragTouch", [this] { DragTouch(); });
    BindMessage("TouchUp", [this] { TouchUp(); });
}

void DraggableTablet::ReadFinger() {
    if (auto* g = gesture_.get()) pos = g->fingerWorldPosition();
}

void DraggableTablet::FingerDown() {
    if (!CanGrab()) return;
    mouseDown = true;
    ReadFinger();
    OnGrabbed();
    if (auto* col = polyCol.get()) col->SetSharedMaterial(nullptr);
    // Puts the body on the finger at once, so following starts without a gap to close.
    if (auto* body = rb.get()) body->SetPosition({pos.x, pos.y});
}

void DraggableTablet::DragTouch() {
    if (mouseDown) ReadFinger();
}

void DraggableTablet::FixedUpdate() {
    if (!mouseDown) return;
    // Speed grows with distance: 2 units from the finger gives 10 units per second, easing off as
    // the gap closes.
    if (vexa::Rigidbody2D* body = rb.get()) body->SetVelocity((vexa::Vec2(pos.x, pos.y) - body->position()) * kFollowGain);
}

void DraggableTablet::TouchUp() {
    if (!mouseDown) return;
    mouseDown = false;
    if (auto* body = rb.get()) body->SetBodyType(vexa::RigidbodyType2D::Dynamic);
    if (auto* col = polyCol.get()) col->SetSharedMaterial(physicsMat);
}

void DraggableTablet::OnTriggerEnter2D(vexa::Collider2D& other) {
    if (other.gameObject().CompareTag(kTargetTag)) OnEnteredTarget();
}

void DraggableTablet::OnTriggerExit2D(vexa::Collider2D& other) {
    if (other.gameObject().CompareTag(kTargetTag)) OnLeftTarget();
}

}  // namespace pombo
