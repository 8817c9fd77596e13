#pragma once
// Shakes the camera it sits on. Each LateUpdate the live shakes' offsets are added up and put on
// top of the camera's rest placement (its local position and rotation without the shake; code that
// moves the camera moves the rest); when the last shake ends the camera is back at rest.
// It also answers the device's vibration with a small shake on a window (not headless).
#include <vector>

#include "engine/core/component.h"
#include "engine/fx/camera_shake_instance.h"
#include "engine/fx/vibration_feedback.h"

namespace vexa {

class CameraShaker : public Component {
public:
    Vec3 defaultPositionInfluence{0.15f, 0.15f, 0.15f};
    Vec3 defaultRotationInfluence{1.f, 1.f, 1.f};
    bool useUnscaledTime = false;
    bool shakeOnVibrate = true;

    // The main camera's shaker, added to it when missing; null without a main camera.
    static CameraShaker* Instance();

    CameraShakeHandle ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime);
    CameraShakeHandle ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime,
                                Vec3 positionInfluence, Vec3 rotationInfluence);
    // Holds until the handle's StartFadeOut.
    CameraShakeHandle StartShake(float magnitude, float roughness, float fadeInTime);
    void StopAll(float fadeOutTime = 0.f);
    // The small shake that stands for one device vibration.
    CameraShakeHandle ShowVibration();

    int activeShakeCount() const { return static_cast<int>(shakes_.size()); }
    Vec3 positionOffset() const { return positionOffset_; }  // applied this frame
    Vec3 rotationOffset() const { return rotationOffset_; }  // Euler degrees
    Vec3 restPosition() const { return restPosition_; }      // local
    Quat restRotation() const { return restRotation_; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void DumpState(nlohmann::json& out) const override;

private:
    CameraShakeHandle Add(CameraShakeHandle shake);
    void TakeRest();
    void Apply();

    std::vector<CameraShakeHandle> shakes_;
    Vec3 positionOffset_{0, 0, 0}, rotationOffset_{0, 0, 0};
    Vec3 restPosition_{0, 0, 0};
    Quat restRotation_{1, 0, 0, 0};
    Vec3 appliedPosition_{0, 0, 0};
    Quat appliedRotation_{1, 0, 0, 0};
    bool applied_ = false;  // the transform holds rest + offset from the last LateUpdate
    VibrationFeedback vibration_;
};

}  // namespace vexa
