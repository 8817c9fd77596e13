#pragma once
// The level's camera rig: the player never moves, the view only turns, by the on-screen stick and the
// drag area (mode 0), by the phone's orientation sensor with a fixed half turn (mode 1), or by the VR
// viewer's head tracking (mode 2). A radar object follows the view's heading only.
#include <string>

#include "engine/core/game_object.h"

namespace pombo {

class TL_CameraMovement : public vexa::Component {
public:
    static constexpr float kStickSpeed = 100.f;  // degrees per second at full deflection
    static constexpr float kDeviceSwitchDelay = 0.1f;
    static constexpr const char* kVrLog = "Cargando VR";
    static inline vexa::Ref<TL_CameraMovement> instance;

    bool gyroEnabled = false;
    bool joystickEnabled = false;
    bool vrEnabled = false;
    // The fixed correction after the sensor's attitude: a half turn about z, (x, y, z, w) = (0, 0, 1, 0).
    vexa::Quat rot{0, 0, 0, 1};
    vexa::Ref<vexa::Transform> cameraRadar;
    vexa::Ref<vexa::Transform> weaponHolder;
    vexa::Ref<vexa::GameObject> joystickGO;
    vexa::Vec3 joystickValue{0, 0, 0};

    // The camera's local rotation for a sensor attitude in mode 1.
    static vexa::Quat GyroCameraRotation(vexa::Quat attitude);
    // The other sensor mapping, (x, y, z, w) to (x, y, -z, -w); the game does not use it.
    static vexa::Quat GyroToVexa(vexa::Quat q);

    void ToggleVR();
    void ActivateJoystick();
    bool EnableGyro();
    void JoystickMovement();
    void JoystickMovementTEST(float value_x, float value_y);
    void GyroModifyCamera();

    void Awake() override;
    void Start() override;
    void Update() override;
    void DumpState(nlohmann::json& out) const override;

private:
    vexa::Sequence LoadDevice(std::string newDevice);
    // Turns in the camera's own axes by (pitch, yaw) degrees, then drops any roll.
    void TurnWithoutRoll(float pitch, float yaw);
    void FollowHeading(bool local);
};

}  // namespace pombo
