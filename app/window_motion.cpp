/*
 * Turns right-button drags, arrow keys and the shake key into gyroscope and accelerometer input.
 * HandleEvent gathers drag movement between frames, and Update applies it once together with the
 * held keys before it feeds the input.
 */
#include "app/window_motion.h"

#include <algorithm>
#include <cmath>

namespace pombo {

void WindowMotion::HandleEvent(const SDL_Event& ev) {
    switch (ev.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (ev.button.button == SDL_BUTTON_RIGHT) dragging_ = true;
            break;
        case SDL_MOUSEBUTTONUP:
            if (ev.button.button == SDL_BUTTON_RIGHT) dragging_ = false;
            break;
        case SDL_MOUSEMOTION:
            if (dragging_ && (ev.motion.state & SDL_BUTTON_RMASK)) {
                // Dragging right turns the view right, dragging down tilts it down.
                pendingYaw_ += static_cast<float>(ev.motion.xrel) * kDragDegreesPerPixel;
                pendingPitch_ += static_cast<float>(ev.motion.yrel) * kDragDegreesPerPixel;
            }
            break;
        case SDL_KEYDOWN:
            // Another press sets the shake back to its full length; the times do not add up.
            if (ev.key.keysym.sym == SDLK_x) shakeLeft_ = kShakeSeconds;
            break;
        default: break;
    }
}

void WindowMotion::Turn(float dyaw, float dpitch) {
    // Yaw wraps around, so 170 plus 20 becomes -170, while pitch stops at its limit.
    yaw_ = std::remainder(yaw_ + dyaw, 360.f);
    pitch_ = std::clamp(pitch_ + dpitch, -kMaxPitch, kMaxPitch);
}

vexa::Quat WindowMotion::lookAttitude() const { return vexa::QuatFromEuler(pitch_, yaw_, 0.f); }

void WindowMotion::Update(vexa::Input& input, Arrows keys, float dt) {
    const float beforeYaw = yaw_, beforePitch = pitch_;
    const float step = kKeyDegreesPerSecond * dt;
    Turn((keys.right ? step : 0.f) - (keys.left ? step : 0.f) + pendingYaw_,
         (keys.down ? step : 0.f) - (keys.up ? step : 0.f) + pendingPitch_);
    // Cleared once applied, or the same drag would turn the view again next frame.
    pendingYaw_ = pendingPitch_ = 0;

    // The order matters: the resting value first, then a real sensor, then the shake below, which
    // wins over both.
    input.SetAcceleration(vexa::Vec3(0, 0, -1));
    sensors_.Poll(input, dt);  // a real accelerometer overrides the resting reading
    input.gyro().FeedAttitude(sensors_.attitude() * lookAttitude());
    if (!sensors_.hasGyroscope() && dt > 0) {
        // Measured after clamping, so pushing against the pitch limit gives no rotation. The
        // remainder makes a wrap from 170 to -170 count as 20 degrees, not -340.
        const float dyaw = std::remainder(yaw_ - beforeYaw, 360.f), dpitch = pitch_ - beforePitch;
        input.gyro().FeedRotationRate(glm::radians(vexa::Vec3(dpitch, dyaw, 0.f)) / dt);
    }
    shakeLeft_ = std::max(shakeLeft_ - dt, 0.f);
    if (shakeLeft_ > 0) {
        // Swings back and forth every 50 ms.
        const float s = std::fmod(shakeLeft_, 0.1f) < 0.05f ? 3.f : -3.f;
        input.SetAcceleration(vexa::Vec3(s, 0.5f, -1.f));
    }
}

}  // namespace pombo
