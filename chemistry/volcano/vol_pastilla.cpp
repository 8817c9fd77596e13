#include "chemistry/volcano/vol_pastilla.h"

#include "chemistry/volcano/vol_main.h"
#include "chemistry/volcano/vol_sound_manager.h"
#include "engine/core/game_object.h"
#include "engine/gesture/touch_gesture.h"
#include "engine/physics2d/collider2d.h"

namespace pombo {

void Vol_Pastilla::Awake() {
    gesture_ = vexa::Ref<vexa::TouchGesture>(GetComponent<vexa::TouchGesture>());
    if (!rb) rb = vexa::Ref<vexa::Rigidbody2D>(GetComponent<vexa::Rigidbody2D>());
    if (!polyCol) polyCol = vexa::Ref<vexa::PolygonCollider2D>(GetComponent<vexa::PolygonCollider2D>());
    BindMessage("FingerDown", [this] { FingerDown(); });
    BindMessage("DragTouch", [this] { DragTouch(); });
    BindMessage("TouchUp", [this] { TouchUp(); });
}

void Vol_Pastilla::ReadFinger() {
    if (auto* g = gesture_.get()) pos = g->fingerWorldPosition();
}

void Vol_Pastilla::FingerDown() {
    Vol_Main* main = Vol_Main::instace.get();
    if (main && main->actualTablets >= kTabletLimit && !insideCollider) return;
    mouseDown = true;
    ReadFinger();
    if (auto* s = Vol_SoundManager::instance.get()) s->TabletPress();
    if (auto* col = polyCol.get()) col->SetSharedMaterial(nullptr);
    if (auto* body = rb.get()) body->SetPosition({pos.x, pos.y});
}

void Vol_Pastilla::DragTouch() {
    if (mouseDown) ReadFinger();
}

void Vol_Pastilla::FixedUpdate() {
    if (!mouseDown) return;
    vexa::Rigidbody2D* body = rb.get();
    if (!body) return;
    const vexa::Vec2 toFinger = vexa::Vec2(pos.x, pos.y) - body->position();
    body->SetVelocity(toFinger * kFollowGain);
}

void Vol_Pastilla::TouchUp() {
    mouseDown = false;
    if (auto* body = rb.get()) body->SetBodyType(vexa::RigidbodyType2D::Dynamic);
    if (auto* col = polyCol.get()) col->SetSharedMaterial(physicsMat);
}

void Vol_Pastilla::OnTriggerEnter2D(vexa::Collider2D& other) {
    if (!other.gameObject().CompareTag(kMouthTag)) return;
    insideCollider = true;
    if (auto* main = Vol_Main::instace.get()) main->AddTablet(tabletIntcolor);
}

void Vol_Pastilla::OnTriggerExit2D(vexa::Collider2D& other) {
    if (!other.gameObject().CompareTag(kMouthTag)) return;
    insideCollider = false;
    if (auto* main = Vol_Main::instace.get()) main->RemoveTablet(tabletIntcolor);
}

}  // namespace pombo
