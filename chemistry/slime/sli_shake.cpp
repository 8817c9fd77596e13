/*
 * Counts shakes once checkAccelerometer is set and reports when the target is reached. Update
 * reads the device and passes each accepted shake to CountShake, which moves the pipette,
 * refreshes the progress display, gives feedback and starts the pause before the next
 * accelerometer shake. Time without a shake accumulates until the hint is shown.
 */
#include "chemistry/slime/sli_shake.h"

#include <algorithm>

#include <nlohmann/json.hpp>
#include "chemistry/slime/sli_sound_manager.h"
#include "chemistry/slime/sli_ui_manager.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/fx/camera_shaker.h"

namespace pombo {

using namespace vexa;

namespace {
// Stopping and starting must use the same name for a new pause to replace the old one.
constexpr const char* kDebounceSequence = "ShakeDebounce";
}

void Sli_Shake::Update() {
    if (!checkAccelerometer) return;
    const Input& input = Engine::current().input();
    acceleration = input.acceleration();
    // The space key skips both the strength test and the pause, but still needs
    // checkAccelerometer.
    const bool shaken = (glm::length(acceleration) >= minAcelMagnitude && checkDelay) || input.GetKeyDown(Key::Space);
    if (shaken) {
        CountShake();
        return;
    }
    actualTime += Time::deltaTime();
    if (actualTime >= noShakeAlertTime && shakeHandAnim) shakeHandAnim->SetActive(true);
}

std::string Sli_Shake::ProgressText(int done, int total) {
    // Extra shakes do not show: 12 of 10 reads "10 de 10".
    return std::to_string(std::clamp(done, 0, total)) + " de " + std::to_string(total);
}

void Sli_Shake::Start() { ShowProgress(); }

void Sli_Shake::ShowProgress() {
    if (auto* text = progressText.get()) text->text = ProgressText(actualQuantity, acelerationQuantity);
    // The cast avoids integer division, so 3 of 10 fills 0.3 rather than 0. A target of zero shows
    // a full bar.
    if (auto* bar = progressBar.get())
        bar->SetFillAmount(acelerationQuantity > 0 ? std::clamp(static_cast<float>(actualQuantity) / acelerationQuantity, 0.f, 1.f) : 1.f);
}

void Sli_Shake::CountShake() {
    // Uses the count before it is raised, so the first shake takes entry 0. Once the list runs
    // out, the pipette stays where it is.
    if (actualQuantity >= 0 && actualQuantity < static_cast<int>(pipetaPos.size())) MovePipette(pipetaPos[actualQuantity]);
    if (shakeHandAnim) shakeHandAnim->SetActive(false);
    ++actualQuantity;
    ShowProgress();
    if (Sli_SoundManager* sound = soundManager.get()) sound->Shake();
    Device::Vibrate();
    if (CameraShaker* shaker = CameraShaker::Instance())
        shaker->ShakeOnce(kShakeMagnitude, kShakeRoughness, kShakeFadeIn, kShakeFadeOut);
    checkDelay = false;
    // A space press can arrive during a pause; without this stop, the older wait would reopen
    // checkDelay too early.
    StopSequence(kDebounceSequence);
    StartSequence(Debounce(), kDebounceSequence);
    actualTime = 0.f;
    if (actualQuantity >= acelerationQuantity) {
        checkAccelerometer = false;
        if (Sli_UIManager* ui = uiManager.get()) ui->CanContinueToResult();
    }
}

// An entry packs two things: x and y are the local position and z is the rotation in degrees about
// z. The pipette keeps its own depth and other angles.
void Sli_Shake::MovePipette(const Vec3& entry) {
    Transform* t = pipeta.get();
    if (!t) return;
    Vec3 p = t->localPosition();
    t->SetLocalPosition({entry.x, entry.y, p.z});
    Vec3 angles = t->localEulerAngles();
    t->SetLocalEulerAngles({angles.x, angles.y, entry.z});
}

Sequence Sli_Shake::Debounce() {
    co_await Wait(kDebounceSeconds);
    checkDelay = true;
}

void Sli_Shake::DumpState(nlohmann::json& out) const {
    out["actualQuantity"] = actualQuantity;
    out["checkAccelerometer"] = checkAccelerometer;
    out["checkDelay"] = checkDelay;
}

}  // namespace pombo
