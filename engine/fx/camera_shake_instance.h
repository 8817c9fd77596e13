#pragma once
// One shake: a strength that fades in, holds while sustained, and fades out, driving smooth noise
// at `roughness` cycles per second. CameraShaker adds up the offsets of its live shakes.
#include <cstdint>
#include <memory>

#include "engine/math/math.h"

namespace vexa {

enum class CameraShakeState { FadingIn, Sustained, FadingOut, Finished };

class CameraShakeInstance {
public:
    // A shake that fades in and, once in, fades straight out (fadeOut > 0) or keeps going (sustained).
    CameraShakeInstance(float magnitude, float roughness, float fadeInTime, float fadeOutTime, bool sustain,
                        Vec3 positionInfluence, Vec3 rotationInfluence, uint32_t noiseSeed);

    float magnitude = 1.f;
    float roughness = 1.f;
    Vec3 positionInfluence{0.15f, 0.15f, 0.15f};  // world units per unit of magnitude
    Vec3 rotationInfluence{1.f, 1.f, 1.f};        // degrees per unit of magnitude

    // Advances by dt and returns the position offset (x, y, z) and the rotation offset (Euler degrees).
    void Advance(float dt, Vec3& positionOffset, Vec3& rotationOffset);
    // Begins fading out over `seconds` (0: ends at once).
    void StartFadeOut(float seconds);
    // Fades in again over `seconds` and holds.
    void StartFadeIn(float seconds);

    CameraShakeState state() const;
    bool finished() const { return state() == CameraShakeState::Finished; }
    float currentFade() const { return fade_; }  // 0..1
    // What the last Advance gave.
    Vec3 lastPositionOffset() const { return lastPosition_; }
    Vec3 lastRotationOffset() const { return lastRotation_; }

private:
    float fade_ = 0.f;
    float fadeInRate_ = 0.f, fadeOutRate_ = 0.f;  // fade per second; 0: instant
    bool sustain_ = false;
    bool fadingIn_ = true;
    uint32_t noiseSeed_ = 0;
    Vec3 lastPosition_{0, 0, 0}, lastRotation_{0, 0, 0};
    float tick_ = 0.5f;  // off the whole numbers, where the noise is zero
};

using CameraShakeHandle = std::shared_ptr<CameraShakeInstance>;

}  // namespace vexa
