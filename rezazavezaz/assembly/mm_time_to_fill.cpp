/*
 * Runs two timed slides for the filling stage and the hint cards that follow them. Start records
 * where the objects stand, and Update then works out positions from those starts and the elapsed
 * time. When the opening slide runs out, card 0 is shown at once. When the assemble slide runs
 * out, card 1 is only queued in pendingTutorial_, and Update shows it once no finger is down.
 * TubeInserted drops the queued card or closes the shown one.
 */
#include "rezazavezaz/assembly/mm_time_to_fill.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "rezazavezaz/common/mm_sounds.h"
#include "rezazavezaz/flow/mm_ui_manager.h"

namespace pombo {

using namespace vexa;

namespace {
Vec3 WorldPositionOf(const Ref<GameObject>& object) {
    return object ? object->transform().position() : Vec3{0, 0, 0};
}
void SetWorldPosition(const Ref<GameObject>& object, Vec3 p) {
    if (GameObject* go = object.get()) go->transform().SetPosition(p);
}
}  // namespace

void MM_TimeToFill::Start() {
    soundScript = GetComponent<MM_Sounds>();
    if (MM_Sounds* sounds = soundScript.get()) sounds->GetTweezer();
    bottlesStartingPos = WorldPositionOf(bottles);
    tubeBottleStartingPos = WorldPositionOf(tubeBottle);
    tubeStartingPos = WorldPositionOf(tube);
    assembleXpos = WorldPositionOf(assembleGO).x;
}

void MM_TimeToFill::Update() {
    const float dt = Time::deltaTime();
    if (moveForAbsorb) AdvanceOpeningMove(dt);
    if (moveForAssemble) AdvanceAssembleMove(dt);
    // Checked after the slides, so a card queued in this frame can also appear in it. A value of
    // -1 means no card is waiting.
    if (pendingTutorial_ >= 0 && !AFingerIsDown()) {
        ShowTutorial(pendingTutorial_);
        carryHintShown_ = pendingTutorial_ == 1;
        pendingTutorial_ = -1;
    }
}

// A touch that is still listed but has ended or been cancelled counts as lifted. The mouse is not
// looked at.
bool MM_TimeToFill::AFingerIsDown() {
    const Input& input = Engine::current().input();
    for (int i = 0; i < input.touchCount(); ++i) {
        const TouchPhase phase = input.GetTouch(i).phase;
        if (phase != TouchPhase::Ended && phase != TouchPhase::Canceled) return true;
    }
    return false;
}

void MM_TimeToFill::TubeInserted() {
    pendingTutorial_ = -1;
    // CloseTutorial is reached only if card 1 went up through the queue, so other cards stay open.
    if (!carryHintShown_) return;
    carryHintShown_ = false;
    if (MM_UI_Manager* ui = uiManagerScript.get()) ui->CloseTutorial();
}

void MM_TimeToFill::AdvanceOpeningMove(float dt) {
    moveAbsorbTime += dt;
    const float t = moveAbsorbTime;
    if (t <= timeForMovingBar) {
        const float rack = Mathf::Clamp01(t / timeForMovingBar);
        // Both fractions share one clock: at t = 1.5 with the default 2.351 s, the tubes are
        // clamped at 1 and the rack is at about 0.64.
        const float tubes = Mathf::Clamp01(t / kTubeMoveSeconds);
        const Vec3& b = bottlesStartingPos;
        SetWorldPosition(bottles, {b.x + rack * (kRackExitX - b.x), b.y, b.z});
        const Vec3& m = tubeBottleStartingPos;
        SetWorldPosition(tubeBottle, {m.x + tubes * (kDippingPosition.x - m.x), m.y + tubes * (kDippingPosition.y - m.y), m.z});
        const Vec3& f = tubeStartingPos;
        SetWorldPosition(tube, {f.x + tubes * (kFillTubeX - f.x), f.y, f.z});
    } else {
        moveForAbsorb = false;
        ShowTutorial(0);
    }
}

void MM_TimeToFill::AdvanceAssembleMove(float dt) {
    moveAssembleTime += dt;
    const float t = moveAssembleTime;
    if (t <= kAssembleMoveSeconds) {
        if (GameObject* body = assembleGO.get()) {
            Vec3 p = body->transform().position();
            // Scales the starting x down to 0: from x = 4, t = 0.25 gives 3. The current y and z
            // are kept.
            body->transform().SetPosition({assembleXpos * (1.f - Mathf::Clamp01(t / kAssembleMoveSeconds)), p.y, p.z});
        }
    } else {
        moveForAssemble = false;
        pendingTutorial_ = 1;
    }
}

void MM_TimeToFill::ShowTutorial(int index) {
    if (MM_UI_Manager* ui = uiManagerScript.get()) ui->ShowTutorial(index);
}

void MM_TimeToFill::DumpState(nlohmann::json& out) const {
    out["moveForAbsorb"] = moveForAbsorb;
    out["moveForAssemble"] = moveForAssemble;
    out["moveAbsorbTime"] = moveAbsorbTime;
    out["moveAssembleTime"] = moveAssembleTime;
}

}  // namespace pombo
