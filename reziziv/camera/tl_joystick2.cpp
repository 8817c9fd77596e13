/*
 * Turns each drag step into a turn rate for the camera rig. OnPointerDown records where the touch
 * starts, so that the first OnDrag measures from there and not from where the last touch ended;
 * each later step measures from the one before.
 */
#include "reziziv/camera/tl_joystick2.h"

#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "reziziv/camera/tl_camera_movement.h"

namespace pombo {

using namespace vexa;

Vec2 TL_Joystick2::TurnFor(Vec2 d, int magnitudeX, int magnitudeY) {
    // Squaring loses the direction, so Sign puts it back. With magnitudeX at 400000, a step of
    // 0.01 gives 0.0001 * 400000 = 40, while a step of 0.1 gives 4000 and is clamped to 1500.
    const float a = Mathf::Clamp(Mathf::Sign(d.x) * d.x * d.x * static_cast<float>(magnitudeX), -kMaxYaw, kMaxYaw);
    const float b = Mathf::Clamp(Mathf::Sign(d.y) * d.y * d.y * static_cast<float>(magnitudeY), -kMaxPitch, kMaxPitch);
    return Vec2(a, b);
}

void TL_Joystick2::Start() { screenSize = Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())); }

Vec2 TL_Joystick2::ViewportOf(Vec2 screen) {
    if (Camera* cam = Camera::main()) return Vec2(cam->ScreenToViewportPoint(Vec3(screen, 0))) - Vec2(0.5f);
    return screen / Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) - Vec2(0.5f);
}

void TL_Joystick2::OnPointerDown(PointerEventData& eventData) { touchActualPos = ViewportOf(eventData.position); }

void TL_Joystick2::OnDrag(PointerEventData& eventData) {
    touchPastPos = touchActualPos;
    touchActualPos = ViewportOf(eventData.position);
    posDiference = touchActualPos - touchPastPos;
    const Vec2 turn = TurnFor(posDiference, moveMagnitudeX, moveMagnitudeY);
    if (TL_CameraMovement* rig = cameraMovementScript.get()) rig->JoystickMovementTEST(turn.x, turn.y);
}

void TL_Joystick2::OnPointerUp(PointerEventData&) { posDiference = Vec2(0); }

}  // namespace pombo
