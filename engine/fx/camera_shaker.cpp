/*
 * Sums the offsets of the live shakes once a frame and writes them to the transform on top of its
 * rest placement. The shake methods only put an instance in the list; LateUpdate advances it,
 * drops it once finished and lets Apply write the sum. Rest must be taken before new offsets are
 * written, because comparing the transform with the last written values is what tells a move by
 * other code from the shake's own.
 */
#include "engine/fx/camera_shaker.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace vexa {

namespace {
// Counts up from 1, so shakes that overlap get different seeds.
uint32_t NextNoiseSeed() {
    static uint32_t next = 1;
    return next++;
}
nlohmann::json Vec3Json(Vec3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }
}  // namespace

CameraShaker* CameraShaker::Instance() {
    Camera* camera = Camera::main();
    if (!camera) return nullptr;
    if (CameraShaker* shaker = camera->GetComponent<CameraShaker>()) return shaker;
    return &camera->gameObject().AddComponent<CameraShaker>();
}

CameraShakeHandle CameraShaker::ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime) {
    return ShakeOnce(magnitude, roughness, fadeInTime, fadeOutTime, defaultPositionInfluence, defaultRotationInfluence);
}

CameraShakeHandle CameraShaker::ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime,
                                          Vec3 positionInfluence, Vec3 rotationInfluence) {
    return Add(std::make_shared<CameraShakeInstance>(magnitude, roughness, fadeInTime, fadeOutTime, false, positionInfluence,
                                                     rotationInfluence, NextNoiseSeed()));
}

CameraShakeHandle CameraShaker::StartShake(float magnitude, float roughness, float fadeInTime) {
    return Add(std::make_shared<CameraShakeInstance>(magnitude, roughness, fadeInTime, 0.f, true, defaultPositionInfluence,
                                                     defaultRotationInfluence, NextNoiseSeed()));
}

// The list and the caller share one instance, which is how StartFadeOut on a returned handle
// reaches the running shake.
CameraShakeHandle CameraShaker::Add(CameraShakeHandle shake) {
    shakes_.push_back(shake);
    return shake;
}

// Removes nothing itself: a shake stays in the list until LateUpdate finds it finished.
void CameraShaker::StopAll(float fadeOutTime) {
    for (const CameraShakeHandle& s : shakes_) s->StartFadeOut(fadeOutTime);
}

CameraShakeHandle CameraShaker::ShowVibration() {
    return ShakeOnce(VibrationFeedback::kMagnitude, VibrationFeedback::kRoughness, VibrationFeedback::kFadeIn,
                     VibrationFeedback::kFadeOut);
}

// Vibrations counted while the shaker was disabled are skipped, not shown late.
void CameraShaker::OnEnable() { vibration_.Reset(); }

void CameraShaker::OnDisable() {
    // Leave the camera where it rests; a shake cut short must not leave it askew.
    shakes_.clear();
    if (applied_) {
        // Other code may have moved the camera since the last LateUpdate; taking rest again keeps
        // that move instead of undoing it.
        TakeRest();
        transform().SetLocalPosition(restPosition_);
        transform().SetLocalRotation(restRotation_);
    }
    applied_ = false;
    positionOffset_ = rotationOffset_ = Vec3(0.f);
}

// With rest x at 2 and an offset of 0.1 the shake wrote 2.1: finding 2.1 keeps rest at 2, finding
// 5 makes 5 the new rest. Position and rotation are judged separately, so code can drive one while
// the shake moves the other.
void CameraShaker::TakeRest() {
    const Transform& t = transform();
    // What the camera holds now is its rest, unless it is still exactly where the shake put it.
    if (!applied_ || t.localPosition() != appliedPosition_) restPosition_ = t.localPosition();
    if (!applied_ || t.localRotation() != appliedRotation_) restRotation_ = t.localRotation();
}

void CameraShaker::LateUpdate() {
    // Poll stands first so that the count is consumed even with shakeOnVibrate off; otherwise
    // turning it on would show an old vibration.
    if (vibration_.Poll() && shakeOnVibrate && VibrationFeedback::Shows()) ShowVibration();
    TakeRest();
    const float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    positionOffset_ = rotationOffset_ = Vec3(0.f);
    for (const CameraShakeHandle& s : shakes_) {
        Vec3 position(0.f), rotation(0.f);
        s->Advance(dt, position, rotation);
        positionOffset_ += position;
        rotationOffset_ += rotation;
    }
    std::erase_if(shakes_, [](const CameraShakeHandle& s) { return s->finished(); });
    Apply();
}

void CameraShaker::Apply() {
    // With nothing applied and nothing to apply, the transform is not written at all.
    if (!applied_ && shakes_.empty() && positionOffset_ == Vec3(0.f) && rotationOffset_ == Vec3(0.f)) return;
    Transform& t = transform();
    t.SetLocalPosition(restPosition_ + positionOffset_);
    t.SetLocalRotation(restRotation_ * QuatFromEuler(rotationOffset_));
    // Read back: the transform normalises rotations, and the comparison in TakeRest must match it.
    appliedPosition_ = t.localPosition();
    appliedRotation_ = t.localRotation();
    applied_ = !shakes_.empty();
}

void CameraShaker::DumpState(nlohmann::json& out) const {
    out["activeShakes"] = activeShakeCount();
    out["positionOffset"] = Vec3Json(positionOffset_);
    out["rotationOffset"] = Vec3Json(rotationOffset_);
}

}  // namespace vexa
