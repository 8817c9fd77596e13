/*
 * Follows the pointer every frame and turns its press and release into one filing state: picture,
 * rasp and rotation start together in Press and stop together in Release, with the button hidden
 * in between. Anything added to one of the two needs its opposite in the other.
 */
#include "nails/tools/lima_controller.h"

#include <nlohmann/json.hpp>

#include "nails/common/uni_sounds.h"
#include "nails/tools/pointer.h"
#include "ui/animated/element_rotation_ac.h"
#include "ui/animated/element_scale_ac.h"

namespace pombo::nails {

void LimaController::Start() {
    // Overwrites any source assigned earlier with the one on this object; without one, filing is
    // silent.
    audioData = GetComponent<vexa::AudioSource>();
    isTouched = false;
    if (lima) lima->SetEnabled(false);
}

void LimaController::Update() {
    const vexa::Vec2 at = pointer::Position();
    transform().SetPosition({at.x, at.y, transform().position().z});
    // A press and a release in one frame count as a press.
    if (pointer::WentDown()) Press();
    else if (pointer::WentUp()) Release();
}

void LimaController::Press() {
    isTouched = true;
    if (lima) lima->SetEnabled(true);
    if (audioData) audioData->Play();
    if (LimaButton) LimaButton->SetActive(false);
    if (auto* turn = GetComponent<ElementRotationAC>()) turn->Play();
    // Silences the looping file-button sound.
    if (mysounds && mysounds->fBXAudio) mysounds->fBXAudio->Stop();
}

void LimaController::Release() {
    isTouched = false;
    if (lima) lima->SetEnabled(false);
    if (audioData) audioData->Stop();
    // Switched back on before its pulse is played below.
    if (LimaButton) LimaButton->SetActive(true);
    if (auto* turn = GetComponent<ElementRotationAC>()) turn->Stop();
    if (LimaButton)
        if (auto* pulse = LimaButton->GetComponent<ElementScaleAC>()) pulse->Play();
    if (mysounds) mysounds->LimaButtonPress();
}

void LimaController::DumpState(nlohmann::json& out) const { out["isTouched"] = isTouched; }

}  // namespace pombo::nails
