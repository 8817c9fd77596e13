/*
 * Takes the tube through pick-up, dip, filling and insertion by flags that Update checks each
 * frame. MoveToTweezer and the trigger contacts set a flag and change the parent, and the matching
 * ease method then slides the tube to its place in the new parent's space. The end of the paint
 * ease starts FillStep, and EndFill turns the grab collider back on for the second pick-up. After
 * insertion the last ease starts AssemblySequence, which colours the marker and hands over to
 * MM_Transition.
 */
#include "rezazavezaz/assembly/mm_fill_tube.h"

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/circle_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "rezazavezaz/assembly/mm_noob_tutorial.h"
#include "rezazavezaz/assembly/mm_time_to_fill.h"
#include "rezazavezaz/assembly/mm_transition.h"
#include "rezazavezaz/common/mm_sounds.h"
#include "rezazavezaz/flow/mm_ui_manager.h"
#include "rezazavezaz/mixing/mm_game_start.h"

namespace pombo {

using namespace vexa;

namespace {

void SetLocalY(const Ref<GameObject>& object, float y) {
    if (GameObject* go = object.get()) {
        Vec3 p = go->transform().localPosition();
        go->transform().SetLocalPosition({p.x, y, p.z});
    }
}

template <class TCollider>
void SetColliderOn(const Ref<TCollider>& collider, bool on) {
    if (TCollider* c = collider.get()) c->SetEnabled(on);
}

}  // namespace

void MM_FillTube::Update() {
    const float dt = Time::deltaTime();
    if (startFilling) FillStep(dt);
    // moveToTweezer stays true while the tube is carried, so the time limit is what ends this
    // ease. EaseIntoPaint resets both, which lets the second pick-up ease again.
    if (moveToTweezer && verticalAngleTime <= kEaseSeconds) EaseUpright(dt);
    if (moveToPaint) EaseIntoPaint(dt);
    if (moveToAssembly) EaseIntoAssembly(dt);
}

// ---- carrying ----

void MM_FillTube::MoveToTweezer() {
    SetColliderOn(circleCollider, false);
    SetColliderOn(boxCollider, true);
    // The ease targets are local positions, so the parent has to be changed before the first ease
    // step.
    if (GameObject* tweezers = tweezerGO.get()) transform().SetParent(&tweezers->transform());
    moveToTweezer = true;
}

void MM_FillTube::EaseUpright(float dt) {
    verticalAngleTime += dt;
    // Reaches 1 at 0.5 s. Update tests the time before dt is added, so the last step has a time
    // above 0.5 and f = 1, which lands exactly on the target.
    const float f = Mathf::Clamp01(2.f * verticalAngleTime);
    Vec3 euler = transform().localEulerAngles();
    euler.z = euler.z + (0.f - euler.z) * f;
    transform().SetLocalEulerAngles(euler);
    EaseLocalPosition(kBetweenTips, f);
}

void MM_FillTube::EaseLocalPosition(Vec3 target, float f) {
    const Vec3 p = transform().localPosition();
    // Moves by a share of the distance still left, not of the whole way: f = 0.5 halves the rest
    // and f = 1 arrives.
    transform().SetLocalPosition(p + (target - p) * f);
}

// ---- contacts ----

void MM_FillTube::OnTriggerEnter2D(Collider2D& other) {
    if (inserted_) return;
    // allreadyFill keeps a full tube from being dipped again when it touches the paint on its way
    // out.
    if (other.gameObject().CompareTag(kPaintTag) && !allreadyFill) {
        Dip();
    } else if (other.gameObject().CompareTag(kAssemblyTag)) {
        Insert();
    }
}

void MM_FillTube::Dip() {
    moveToPaint = true;
    if (GameObject* tube = colorTube.get()) transform().SetParent(&tube->transform());
    // MoveToTweezer already turned the circle off, so both colliders are now off and the tube
    // stays in the paint until EndFill.
    SetColliderOn(boxCollider, false);
    if (MM_NoobTutorial* hints = tutorial.get()) hints->PlayerTookInk();
}

void MM_FillTube::Insert() {
    if (GameObject* socket = assemblyTube.get()) transform().SetParent(&socket->transform());
    moveToAssembly = true;
    // Seated for good: the tweezers cannot pull it out again and a second contact cannot start a
    // second assembly.
    inserted_ = true;
    // Both are switched off because either may be on, depending on whether the tube was picked up
    // last.
    SetColliderOn(circleCollider, false);
    SetColliderOn(boxCollider, false);
    if (MM_TimeToFill* stage = timeToFillScript.get()) stage->TubeInserted();
}

void MM_FillTube::EaseIntoPaint(float dt) {
    // The ease and the change of stage happen in different frames: the first call that finds the
    // time above 0.5 s moves nothing and starts the fill.
    if (movingToPaintTime <= kEaseSeconds) {
        movingToPaintTime += dt;
        EaseLocalPosition(kSeated, Mathf::Clamp01(2.f * movingToPaintTime));
        return;
    }
    moveToPaint = false;
    SetAbsorbing(true);
    SetBarShown(true);
    startFilling = true;
    moveToTweezer = false;
    // Together with the cleared flag this readies EaseUpright for the next pick-up; a time left
    // above 0.5 s would skip it.
    verticalAngleTime = 0;
}

void MM_FillTube::EaseIntoAssembly(float dt) {
    if (movingToAssemblyTime <= kEaseSeconds) {
        movingToAssemblyTime += dt;
        EaseLocalPosition(kSeated, Mathf::Clamp01(2.f * movingToAssemblyTime));
        return;
    }
    moveToAssembly = false;
    StartSequence(AssemblySequence(), "Assembly");
}

// ---- the fill ----

void MM_FillTube::FillStep(float dt) {
    // Tested before dt is added, so the last step runs with a time above 4.6 s and filled reaches
    // exactly 1 before EndFill is called.
    if (fillingTime > kFillSeconds) {
        EndFill();
        return;
    }
    fillingTime += dt;
    const float t = fillingTime;
    const float filled = Mathf::Clamp01(t / kFillSeconds);
    // Rises from -3.55 to 0; halfway, at 2.3 s, it stands at -1.775.
    SetLocalY(tubeFilled, -3.55f + 3.55f * filled);
    // The paint sinks on a 5 s scale but the fill ends at about 4.6 s, so it stops near 0.7 - 2.32
    // * 0.92 = -1.43 and not at -1.62.
    SetLocalY(paintHeight, 0.7f - 2.32f * Mathf::Clamp01(t / kPaintSinkSeconds));
    if (t <= 5.63f) {
        if (GameObject* mask = tubeMask.get()) {
            Vec3 s = mask->transform().localScale();
            // The mask shrinks from 0.891 to 0.027 while its y goes from -0.0581 to -1.59. Both
            // use the same share, so change their numbers together.
            mask->transform().SetLocalScale({s.x, 0.891f - 0.864f * filled, s.z});
        }
        SetLocalY(tubeMask, -0.0581f - 1.5319f * filled);
        if (Image* bar = absorbingBar.get()) bar->SetFillAmount(t / kFillSeconds);
    }
    if (t <= 0.1f)
        if (SpriteRenderer* ink = mixedColor.get()) ink->color = Mix();
}

void MM_FillTube::EndFill() {
    SetAbsorbing(false);
    startFilling = false;
    allreadyFill = true;
    if (MM_TimeToFill* stage = timeToFillScript.get()) stage->moveForAssemble = true;
    // Just the grab collider comes back; the box returns in MoveToTweezer, so a full tube has to
    // be picked up before the box can touch the assembly.
    SetColliderOn(circleCollider, true);
    SetBarShown(false);
    if (MM_NoobTutorial* hints = tutorial.get()) {
        hints->PlayerNeedToFinishAssembly();
        hints->PlayerTookInk();
    }
}

Sequence MM_FillTube::AssemblySequence() {
    co_await Wait(kAssemblyDelay);
    // Started on the UI manager and not awaited, so the colouring below goes on in the same step.
    if (MM_UI_Manager* ui = uiManagerScript.get()) ui->StartSequence(ui->TimeToFillColorPoint(), "TimeToFillColorPoint");
    // The mix is read once, so both marker cores and the share picture get the same colour, and
    // they have it before ShowAssembly is called.
    const Color mix = Mix();
    for (const Ref<Image>* core : {&markerAlgodon, &markerAlgodon2})
        if (Image* image = core->get()) image->color = mix;
    if (SpriteRenderer* shared = shareAlgodon.get()) shared->color = mix;
    if (MM_Transition* transition = transitionScript.get()) transition->ShowAssembly();
}

Color MM_FillTube::Mix() const {
    const MM_GameStart* mix = gameStartScript.get();
    // Without a MM_GameStart the ink and the marker turn white.
    return mix ? mix->mixedColor : Color::White();
}

void MM_FillTube::SetAbsorbing(bool on) {
    if (MM_Sounds* sounds = soundScript.get()) sounds->isAbsorbing = on;
}

void MM_FillTube::SetBarShown(bool on) {
    // "Start" is the animator's parameter name: true when filling begins, false when it ends.
    if (Animator* bar = absorbingBarAnim.get()) bar->SetBool("Start", on);
}

// Reports the stage flags without changing them; startFilling true with a growing fillingTime, for
// example, means the tube is in the paint.
void MM_FillTube::DumpState(nlohmann::json& out) const {
    out["startFilling"] = startFilling;
    out["allreadyFill"] = allreadyFill;
    out["fillingTime"] = fillingTime;
    out["moveToTweezer"] = moveToTweezer;
    out["moveToPaint"] = moveToPaint;
    out["moveToAssembly"] = moveToAssembly;
    out["inserted"] = inserted_;
}

}  // namespace pombo
