/*
 * Turns the camera by the input that Start picks from the game mode, and keeps the radar on its
 * heading. Start sets one flag and Update acts on it each frame; a mode outside the three sets no
 * flag and leaves Update idle. The stick only leaves its value in joystickValue for Update to
 * apply, whereas JoystickMovementTEST turns the view as soon as it is called.
 */
#include "reziziv/camera/tl_camera_movement.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/vr/vr_device.h"
#include "reziziv/camera/tl_joystick.h"
#include "reziziv/common/shooter_names.h"
#include "reziziv/level/tl_main_game.h"

namespace pombo {

using namespace vexa;

// Quat takes w first, so (0, 0, 0, 1) means w = 0, z = 1: a half turn about z, not the identity.
Quat TL_CameraMovement::GyroCameraRotation(Quat attitude) { return attitude * Quat(0, 0, 0, 1); }

Quat TL_CameraMovement::GyroToVexa(Quat q) { return Quat(-q.w, q.x, q.y, -q.z); }

void TL_CameraMovement::Awake() {
    instance = Ref<TL_CameraMovement>(this);
    if (cameraRadar) cameraRadar->SetPosition(transform().position());
}

void TL_CameraMovement::Start() {
    const TL_MainGame* game = TL_MainGame::instance.get();
    // Without a TL_MainGame instance the rig falls back to the stick.
    const int mode = game ? game->gameMode : reziziv::kJoystick;
    switch (mode) {
    case reziziv::kVr:
        ToggleVR();
        vrEnabled = true;
        break;
    case reziziv::kGyro:
        if (joystickGO) joystickGO->SetActive(false);
        Engine::current().input().gyro().SetEnabled(true);
        gyroEnabled = true;
        rot = Quat(0, 0, 0, 1);
        break;
    case reziziv::kJoystick:
        joystickEnabled = true;
        if (Transform* parent = transform().parent()) parent->SetRotation(QuatIdentity());
        break;
    default: break;
    }
}

void TL_CameraMovement::ToggleVR() {
    if (Transform* parent = transform().parent()) parent->SetRotation(QuatIdentity());
    StartSequence(LoadDevice(VrDevice::kCardboard), "LoadDevice");
    Log::Message(kVrLog);
}

// The name is taken by value because the sequence outlives the call that starts it, and a
// reference could dangle after the wait. The device is looked up again for the same reason: the
// pointer found before the pause may no longer hold.
Sequence TL_CameraMovement::LoadDevice(std::string newDevice) {
    VrDevice* device = VrDevice::Find();
    if (device) device->LoadDeviceByName(newDevice);
    co_await Wait(kDeviceSwitchDelay);
    if ((device = VrDevice::Find())) device->SetEnabled(true);
}

void TL_CameraMovement::ActivateJoystick() {
    if (!joystickGO) return;
    if (auto* stick = joystickGO->GetComponentInChildren<TL_Joystick>(true)) stick->cameraMovementScript = Ref<TL_CameraMovement>(this);
}

bool TL_CameraMovement::EnableGyro() { return Engine::current().input().gyro().SetEnabled(true); }

void TL_CameraMovement::Update() {
    if (gyroEnabled) {
        transform().SetLocalRotation(Engine::current().input().gyro().attitude() * rot);
        FollowHeading(true);
    } else if (vrEnabled) {
        FollowHeading(false);
    } else if (joystickEnabled) {
        FollowHeading(false);
        JoystickMovement();
    }
}

void TL_CameraMovement::FollowHeading(bool local) {
    if (!cameraRadar) return;
    // Only the y angle is kept, so the radar turns with the view but does not tip when the view
    // looks up or down.
    const Quat heading = AngleAxis(transform().eulerAngles().y, Vec3s::up);
    if (local)
        cameraRadar->SetLocalRotation(heading);
    else
        cameraRadar->SetRotation(heading);
}

void TL_CameraMovement::JoystickMovement() {
    const float x = joystickValue.x, z = joystickValue.z, dt = Time::deltaTime();
    // Each axis is squared with its sign kept, so small deflections turn slowly: x = 0.5 gives 100
    // * 0.5 * 0.5 = 25 degrees per second, x = -0.5 gives -25.
    TurnWithoutRoll(-kStickSpeed * z * std::fabs(z) * dt, kStickSpeed * x * std::fabs(x) * dt);
}

void TL_CameraMovement::JoystickMovementTEST(float value_x, float value_y) {
    const float dt = Time::deltaTime();
    TurnWithoutRoll(-value_y * dt, value_x * dt);
}

void TL_CameraMovement::TurnWithoutRoll(float pitch, float yaw) {
    transform().Rotate(Vec3(pitch, yaw, 0));
    // Pitch and yaw about the camera's own axes add up to roll over several turns, so z is zeroed
    // after each one to keep the horizon level.
    const Vec3 e = transform().localEulerAngles();
    transform().SetLocalEulerAngles(Vec3(e.x, e.y, 0));
}

void TL_CameraMovement::GyroModifyCamera() {
    transform().SetRotation(GyroToVexa(Engine::current().input().gyro().attitude()));
}

void TL_CameraMovement::DumpState(nlohmann::json& out) const {
    out["joystickValue"] = {joystickValue.x, joystickValue.y, joystickValue.z};
    out["mode"] = vrEnabled ? "vr" : gyroEnabled ? "gyro" : joystickEnabled ? "joystick" : "none";
}

}  // namespace pombo
