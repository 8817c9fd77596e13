#include "engine/fx/camera_shake_instance.h"

#include <algorithm>

#include "engine/fx/smooth_noise.h"

namespace vexa {

namespace {
float RateFor(float seconds) { return seconds > 0.f ? 1.f / seconds : 0.f; }
constexpr uint32_t kLanesPerShake = 3;
}  // namespace

CameraShakeInstance::CameraShakeInstance(float magnitude_, float roughness_, float fadeInTime, float fadeOutTime, bool sustain,
                                         Vec3 positionInfluence_, Vec3 rotationInfluence_, uint32_t noiseSeed)
    : magnitude(magnitude_),
      roughness(roughness_),
      positionInfluence(positionInfluence_),
      rotationInfluence(rotationInfluence_),
      fadeInRate_(RateFor(fadeInTime)),
      fadeOutRate_(RateFor(fadeOutTime)),
      sustain_(sustain) {
    // Each shake reads its own stretch of noise, so two shakes at once do not move in step.
    noiseSeed_ = noiseSeed * kLanesPerShake;
    if (fadeInRate_ == 0.f) fade_ = 1.f;
}

void CameraShakeInstance::StartFadeOut(float seconds) {
    sustain_ = false;
    fadingIn_ = false;
    fadeOutRate_ = RateFor(seconds);
    if (fadeOutRate_ == 0.f) fade_ = 0.f;
}

void CameraShakeInstance::StartFadeIn(float seconds) {
    sustain_ = true;
    fadingIn_ = true;
    fadeInRate_ = RateFor(seconds);
    if (fadeInRate_ == 0.f) fade_ = 1.f;
}

CameraShakeState CameraShakeInstance::state() const {
    if (fadingIn_ && fade_ < 1.f) return CameraShakeState::FadingIn;
    if (fadingIn_ || sustain_) return CameraShakeState::Sustained;
    return fade_ > 0.f ? CameraShakeState::FadingOut : CameraShakeState::Finished;
}

void CameraShakeInstance::Advance(float dt, Vec3& positionOffset, Vec3& rotationOffset) {
    dt = std::max(dt, 0.f);
    if (fadingIn_) {
        fade_ = fadeInRate_ == 0.f ? 1.f : std::min(1.f, fade_ + dt * fadeInRate_);
        // A one-off shake turns straight into its fade out once fully in.
        if (fade_ >= 1.f && !sustain_) fadingIn_ = false;
    } else if (!sustain_) {
        fade_ = fadeOutRate_ == 0.f ? 0.f : std::max(0.f, fade_ - dt * fadeOutRate_);
    }
    // The noise runs slower as the shake fades, so it settles instead of jittering out.
    tick_ += dt * roughness * fade_;
    const Vec3 noise(SmoothNoise(tick_, noiseSeed_), SmoothNoise(tick_, noiseSeed_ + 1), SmoothNoise(tick_, noiseSeed_ + 2));
    const Vec3 amount = noise * magnitude * fade_;
    positionOffset = lastPosition_ = amount * positionInfluence;
    rotationOffset = lastRotation_ = amount * rotationInfluence;
}

}  // namespace vexa
