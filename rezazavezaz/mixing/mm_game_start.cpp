/*
 * Runs one mixing round: a press on a bottle either slides the rack to it or releases a drop, and
 * every landing recolours the tube until the fifteenth starts the finish. Two counters split the
 * work: dropCount rises on release, dropCountFallen on landing, when MM_PaintDrop calls Mix(). The
 * press handlers mostly set flags and timers, and Update() advances the slide, the hold repeat,
 * the paint surface and the idle hint from them. Restart() clears the counters before the next
 * round.
 */
#include "rezazavezaz/mixing/mm_game_start.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "rezazavezaz/common/mm_sounds.h"
#include "rezazavezaz/flow/mm_ui_manager.h"
#include "rezazavezaz/mixing/paint_mix.h"

namespace pombo {

using namespace vexa;

// Keeps the sprites the bottles wear at this moment as their resting look, which DiselectBottle()
// puts back. It has to run before a bottle is squeezed, or the squished picture would be stored
// instead.
void MM_GameStart::Start() {
    soundScript = GetComponent<MM_Sounds>();
    for (int i = 0; i < kBottleCount; ++i)
        if (SpriteRenderer* bottle = gameBottleSprites[i].get()) bottleSprites[i] = bottle->sprite;
}

void MM_GameStart::Update() {
    const float dt = Time::deltaTime();
    if (bottleIsMoving) AdvanceRackSlide(dt);
    if (bottleIsPressed) AdvanceHoldRepeat(dt);
    if (changePaintHeight) EasePaintSurface();
    AdvanceIdleHint(dt);
}

// ---- the rack ----

void MM_GameStart::SelectBottle(int index) {
    if (!IsBottle(index)) return;
    // While a slide is running a new choice is dropped, so the target cannot change halfway.
    if (!bottleIsMoving && index != bottleIndex) {
        if (MM_Sounds* sounds = soundScript.get()) sounds->MoveBottleBar();
        bottleIsMoving = true;
        bottleIndex = index;
        nextBottlePos = kRackPositions[index];
        const float way = actualBottlePos - nextBottlePos;
        // The offset takes the sign of the travel, so the rack overshoots past its target. From 0
        // to 1.25, way is -1.25, the offset becomes +0.3 and the turning point is 1.55.
        if (way > 0) bottleMoveOffset = -std::fabs(bottleMoveOffset);
        else if (way < 0) bottleMoveOffset = std::fabs(bottleMoveOffset);
    }
    // A slide just started leaves the two positions different, so the press that moves the rack
    // releases nothing. The exact float comparison works because AdvanceRackSlide() ends by
    // copying one value into the other.
    if (actualBottlePos == nextBottlePos) BottleIsPressed(index);
}

// Moves in two legs, 0.35 s out to the overshoot and 0.2 s back by default. actualBottlePos stays
// at the starting x until the end because the first leg interpolates from it.
void MM_GameStart::AdvanceRackSlide(float dt) {
    actualTime += dt;
    const float overshootEnd = timeForMovingBottles;
    const float slideEnd = timeForMovingBottles + timeForMovingFinalBottles;
    const float overshootPos = nextBottlePos + bottleMoveOffset;
    if (actualTime < slideEnd && actualTime <= overshootEnd) {
        SetRackX(actualBottlePos + Mathf::Clamp01(actualTime / overshootEnd) * (overshootPos - actualBottlePos));
    }
    if (actualTime < slideEnd && actualTime > overshootEnd) {
        // The time is read before dt is added, so the first settling frame sits exactly on the
        // overshoot position.
        const float settle = actualTimeFinalBottleMove;
        actualTimeFinalBottleMove += dt;
        SetRackX(overshootPos + Mathf::Clamp01(settle / timeForMovingFinalBottles) * (nextBottlePos - overshootPos));
    }
    if (actualTime >= slideEnd) {
        // Snaps to the exact target, even when one long frame skips the settling leg, and clears
        // both timers for the next slide.
        SetRackX(nextBottlePos);
        actualBottlePos = nextBottlePos;
        actualTime = 0;
        actualTimeFinalBottleMove = 0;
        bottleIsMoving = false;
    }
}

void MM_GameStart::SetRackX(float x) {
    GameObject* rack = bottles.get();
    if (!rack) return;
    Vec3 p = rack->transform().position();
    rack->transform().SetPosition({x, p.y, p.z});
}

// ---- squeezing ----

void MM_GameStart::AdvanceHoldRepeat(float dt) {
    spawnLoopTimer += dt;
    if (spawnLoopTimer >= kHoldRepeatSeconds) {
        // The timer restarts from zero instead of keeping the remainder, so a long frame releases
        // one drop and not several.
        spawnLoopTimer = 0;
        BottleIsPressed(bottleIndex);
    }
}

void MM_GameStart::BottleIsPressed(int index) {
    // Lets the press through while dropCount is 14 or less, so the fifteenth is the last. The
    // range check also guards the array accesses below.
    if (dropCount > kMaxDrops - 1 || index != bottleIndex || !IsBottle(index)) return;
    dropCount += 1;
    afkTimer = 0;
    if (GameObject* hint = dropHelpGO.get()) hint->SetActive(false);

    if (SpriteRenderer* bottle = gameBottleSprites[index].get()) {
        // The bottle stays squished while held, so repeats find the sprite already changed and the
        // sound plays once per squeeze.
        if (bottle->sprite != squishedBottleSprites[index])
            if (MM_Sounds* sounds = soundScript.get()) sounds->Squish();
        bottle->sprite = squishedBottleSprites[index];
    }
    actualColor = paintColor[index];
    // This order must match paintColor and the sprite arrays: 0 yellow, 1 blue, 2 red.
    int* counts[kBottleCount] = {&yellowCount, &blueCount, &redCount};
    *counts[index] += 1;

    SpawnDrop();
    bottleIsPressed = true;
}

void MM_GameStart::SpawnDrop() {
    if (!dropPrefab) return;
    Vec3 at = dropSpawnPos ? dropSpawnPos->transform().position() : transform().position();
    at.z += kDropSpawnDepth;
    // The drop becomes a child of this stage, which is how MM_PaintDrop finds the component to
    // report to.
    GameObject& drop = Instantiate(dropPrefab, at, Quat{1, 0, 0, 0}, &transform());
    if (auto* look = drop.GetComponentInChildren<SpriteRenderer>(true)) look->color = actualColor;
}

void MM_GameStart::DiselectBottle(int index) {
    if (IsBottle(index))
        if (SpriteRenderer* bottle = gameBottleSprites[index].get()) bottle->sprite = bottleSprites[index];
    // The hold ends whatever index was passed, and the cleared timer gives the next hold its full
    // half second.
    bottleIsPressed = false;
    spawnLoopTimer = 0;
}

// ---- the tube ----

void MM_GameStart::EasePaintSurface() {
    GameObject* surface = paintHeight.get();
    if (!surface || paintHeightY.empty()) return;
    // Clamped to the list, so a short paintHeightY stops at its last height.
    const size_t level = std::min(static_cast<size_t>(std::max(dropCountFallen, 0)), paintHeightY.size() - 1);
    Vec3 p = surface->transform().position();
    // Each frame closes 30% of the remaining gap: a distance of 1 shrinks to 0.7, then 0.49.
    p.y = p.y + (paintHeightY[level] - p.y) * kPaintHeightEase;
    surface->transform().SetPosition(p);
}

void MM_GameStart::AdvanceIdleHint(float dt) {
    // The fifteenth release zeroes the timer and ends the counting, so the hint stays away while
    // the tube is full.
    if (dropCount <= kMaxDrops - 1 && afkTimer < kIdleHintSeconds) afkTimer += dt;
    if (afkTimer > kIdleHintSeconds)
        if (GameObject* hint = dropHelpGO.get()) hint->SetActive(true);
}

void MM_GameStart::Mix() {
    if (MM_Sounds* sounds = soundScript.get()) sounds->PaintDrop();
    dropCountFallen += 1;
    if (Animator* splash = animPaintDrop.get()) splash->SetTrigger("NewDrop");
    if (Animator* level = animPaintLevel.get()) level->SetTrigger("NewDrop");

    // Counts and divisor both include drops still falling, so they agree. With three released and
    // one landed, the tube already shows the blend of all three.
    mixedColor = PaintMix::Average(yellow, blue, red, yellowCount, blueCount, redCount, dropCount);
    TintPaint(mixedColor);

    if (dropCountFallen > kMaxDrops - 1) {
        if (MM_Sounds* sounds = soundScript.get()) sounds->Explotion();
        if (GameObject* glow = paintGlowGO.get()) glow->SetActive(false);
        if (GameObject* burst = colorExplotionGO.get()) {
            burst->SetActive(true);
            if (auto* look = burst->GetComponentInChildren<SpriteRenderer>(true)) look->color = mixedColor;
        }
        StartSequence(ColorReadySequence(), "ColorReady");
    }
}

Sequence MM_GameStart::ColorReadySequence() {
    co_await Wait(kColorReadyDelay);
    // Until now the surface went on easing towards its top level; this freezes it until Restart()
    // sets the flag again.
    changePaintHeight = false;
    if (MM_UI_Manager* ui = uiManagerScript.get()) ui->ColorReady();
    if (GameObject* mask = tubeMask.get()) {
        Vec3 s = mask->transform().localScale();
        mask->transform().SetLocalScale({1.f, s.y, s.z});
    }
}

void MM_GameStart::TintPaint(const Color& color) {
    for (const Ref<SpriteRenderer>* look : {&paint, &paintDrop, &paintGlow})
        if (SpriteRenderer* r = look->get()) r->color = color;
}

void MM_GameStart::Restart() {
    dropCount = 0;
    dropCountFallen = 0;
    yellowCount = 0;
    blueCount = 0;
    redCount = 0;
    // Lets the surface ease back down to the first height instead of jumping there.
    changePaintHeight = true;
    mixedColor = Color::White();
    TintPaint(Color::White());
    if (GameObject* glow = paintGlowGO.get()) glow->SetActive(true);
    if (GameObject* burst = colorExplotionGO.get()) burst->SetActive(false);
}

void MM_GameStart::DumpState(nlohmann::json& out) const {
    out["bottleIndex"] = bottleIndex;
    out["bottleIsMoving"] = bottleIsMoving;
    out["dropCount"] = dropCount;
    out["dropCountFallen"] = dropCountFallen;
    out["counts"] = {yellowCount, blueCount, redCount};
    out["mixedColor"] = {mixedColor.r, mixedColor.g, mixedColor.b, mixedColor.a};
    out["changePaintHeight"] = changePaintHeight;
}

}  // namespace pombo
