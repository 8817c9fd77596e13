#pragma once
// The window's stand-ins for the phone's motion: a real sensor where SDL finds one, arrow keys and
// a right-button drag to look around (yaw and pitch), and X to shake the accelerometer.
#include <SDL.h>

#include "engine/core/input.h"
#include "engine/device/motion_sensors.h"

namespace pombo {

class WindowMotion {
public:
    static constexpr float kKeyDegreesPerSecond = 60.f;
    static constexpr float kDragDegreesPerPixel = 0.25f;
    static constexpr float kMaxPitch = 85.f;
    static constexpr float kShakeSeconds = 0.4f;

    void Open() { sensors_.Open(); }
    // Right-button drags and the shake key; other events are left alone.
    void HandleEvent(const SDL_Event& ev);
    // One frame: `keys` says which arrows are held.
    struct Arrows { bool left = false, right = false, up = false, down = false; };
    void Update(vexa::Input& input, Arrows keys, float dt);

    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }
    // The look turn alone, before any real sensor's attitude.
    vexa::Quat lookAttitude() const;

private:
    void Turn(float dyaw, float dpitch);

    vexa::MotionSensors sensors_;
    bool dragging_ = false;
    float yaw_ = 0, pitch_ = 0;
    float pendingYaw_ = 0, pendingPitch_ = 0;  // drag movement since the last frame
    float shakeLeft_ = 0;
};

}  // namespace pombo
