/*
 * Moves the pipette with the finger in two ways. FingerDown and DragTouch place it from the
 * gesture's world position less a grab offset, while Update puts it straight under a moving first
 * touch until TouchUp clears canMove. Both ways leave z alone.
 */
#include "chemistry/lavalamp/ll_pipeta.h"

#include "chemistry/lavalamp/ll_sound_manager.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/gesture/touch_gesture.h"
#include "engine/render/camera.h"

namespace pombo {

void LL_Pipeta::Awake() {
    gesture_ = vexa::Ref<vexa::TouchGesture>(GetComponent<vexa::TouchGesture>());
    BindMessage("FingerDown", [this] { FingerDown(); });
    BindMessage("DragTouch", [this] { DragTouch(); });
    BindMessage("TouchUp", [this] { TouchUp(); });
}

void LL_Pipeta::ReadFinger() {
    if (auto* g = gesture_.get()) fingerPos = g->fingerWorldPosition();
}

void LL_Pipeta::FingerDown() {
    ReadFinger();
    vexa::Transform& t = transform();
    if (!firstGrab) {
        firstGrab = true;
        // The first grab brings x to the finger, so the offset's x comes out as 0 and only y keeps
        // a distance.
        vexa::Vec3 p = t.position();
        t.SetPosition({fingerPos.x, p.y, p.z});
    }
    vexa::Vec3 p = t.position();
    offset = {fingerPos.x - p.x, fingerPos.y - p.y, 0.f};
    t.SetRotation(vexa::Quat(1, 0, 0, 0));
    if (auto* s = soundManager.get()) s->PipetaClick();
}

void LL_Pipeta::DragTouch() {
    ReadFinger();
    vexa::Transform& t = transform();
    t.SetPosition({fingerPos.x - offset.x, fingerPos.y - offset.y, t.position().z});
}

void LL_Pipeta::TouchUp() { canMove = false; }

void LL_Pipeta::Update() {
    if (!canMove) return;
    const vexa::Input& input = vexa::Engine::current().input();
    if (input.touchCount() == 0) return;
    const vexa::Touch& touch = input.GetTouch(0);
    if (touch.phase != vexa::TouchPhase::Moved) return;
    vexa::Camera* camera = vexa::Camera::main();
    if (!camera) return;
    vexa::Transform& t = transform();
    float z = t.position().z;
    // The third value is the distance from the camera along z: a pipette at 0 and a camera at −10
    // give 10, which keeps the point on the pipette's plane.
    vexa::Vec3 world = camera->ScreenToWorldPoint({touch.position, z - camera->transform().position().z});
    t.SetPosition({world.x, world.y, z});
}

}  // namespace pombo
