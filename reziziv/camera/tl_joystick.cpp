/*
 * Turns a pointer position on the stick's base into a vector, places the knob to match and passes
 * the vector to the camera rig. Press and drag share OnDrag. Release must send zero as well,
 * because the rig reads the last value it was given each frame and would go on turning.
 */
#include "reziziv/camera/tl_joystick.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "reziziv/camera/tl_camera_movement.h"

namespace pombo {

using namespace vexa;

Vec3 TL_Joystick::StickVector(Vec2 local, Vec2 size) {
    if (size.x <= 0 || size.y <= 0) return Vec3(0);
    // Half the base's width or height counts as 1: on a 200 x 200 base, (50, 100) gives (0.5, 0,
    // 1) of length 1.118, which is scaled to about (0.447, 0, 0.894).
    Vec3 v(local.x / size.x * 2.f, 0, local.y / size.y * 2.f);
    if (glm::length(v) > 1.f) v = glm::normalize(v);
    return v;
}

void TL_Joystick::OnDrag(PointerEventData& eventData) {
    if (!bgImg) return;
    auto* rect = bgImg->gameObject().GetComponent<RectTransform>();
    Vec2 local;
    if (!rect || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, eventData.position, nullptr, local)) return;
    const Vec2 size = rect->rect().size();
    inputVector = StickVector(local, size);
    if (joystickImg)
        if (auto* knob = joystickImg->gameObject().GetComponent<RectTransform>())
            knob->SetAnchoredPosition(Vec2(inputVector.x * size.x / 2, inputVector.z * size.y / 2));
    Apply();
}

void TL_Joystick::OnPointerUp(PointerEventData&) {
    inputVector = Vec3(0);
    if (joystickImg)
        if (auto* knob = joystickImg->gameObject().GetComponent<RectTransform>()) knob->SetAnchoredPosition(Vec2(0));
    Apply();
}

void TL_Joystick::Apply() {
    if (TL_CameraMovement* rig = cameraMovementScript.get()) rig->joystickValue = inputVector;
}

}  // namespace pombo
