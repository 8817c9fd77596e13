#pragma once
// The volcano scene's animator controllers, built in code.
#include "engine/anim/animator_controller.h"
#include "engine/math/math.h"

namespace pombo::volcan_anim {

// The character ("monito"): idle breathing, and one state per trigger — "Feliz" (a hop),
// "Sorpresa" (an open mouth), and the three endings "Chafa" (sad), "FelizFin" (jumping for joy),
// "Quemado" (sooty and smoking). The face parts are children of its "Body": "SmileMouth", "SurpriseMouth",
// "SadMouth", "Soot" and "Smoke".
vexa::AnimatorControllerPtr Character();

// The counter of missing tablets: "Change" flips the number over (it is swapped half-way, after
// 1/12 s), "Disappear" shrinks it away and "Appear" brings it back.
vexa::AnimatorControllerPtr TabletCounter();
constexpr float kCounterFlipSeconds = 1.f / 6.f;

// The model change: on "Start" the volcano squashes down, calls ChangeVolcanTexture at the bottom
// of the squash and springs back. `restScale` is the volcano object's own scale.
vexa::AnimatorControllerPtr ModelChange(vexa::Vec3 restScale);
constexpr float kModelChangeSeconds = 0.6f;

// The tablet stage leaving: the stage volcano ("VolcanTablet") gives a little jump, its screen
// ("TabletsCanvas") goes, and the stage starts sliding away (MoveToDeath).
vexa::AnimatorControllerPtr TabletsLeaving();
// The volcano stage arriving: slides into place (MoveToGame) as soon as it is shown.
vexa::AnimatorControllerPtr VolcanoArriving();

}  // namespace pombo::volcan_anim
