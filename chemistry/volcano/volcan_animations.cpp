/*
 * Builds animator controllers from keyframed clips, states and triggers. A clip that plays once
 * belongs to a state that hands over to a resting state, while a clamped clip holds its last pose.
 * Events inside clips send messages by name, which is how an animation swaps the volcano's
 * pictures or starts a stage sliding.
 */
#include "chemistry/volcano/volcan_animations.h"

#include <memory>
#include <string>

namespace pombo::volcan_anim {

using vexa::AnimationClip;
using vexa::AnimatorController;
using vexa::Vec3;
using vexa::WrapMode;

namespace {

// Callers fill this by position, so the order of the fields matters.
struct Face {
    bool smile, surprise, sad, soot, smoke;
};

// Every state sets all the face parts, so no state inherits another's face.
AnimationClip& ShowFace(AnimationClip& clip, const Face& face) {
    clip.AnimateActive("Body/SmileMouth", {{0, face.smile}})
        .AnimateActive("Body/SurpriseMouth", {{0, face.surprise}})
        .AnimateActive("Body/SadMouth", {{0, face.sad}})
        .AnimateActive("Body/Soot", {{0, face.soot}})
        .AnimateActive("Body/Smoke", {{0, face.smoke}});
    return clip;
}

std::shared_ptr<AnimationClip> Clip(const std::string& name, float length, WrapMode wrap) {
    return std::make_shared<AnimationClip>(name, length, wrap);
}

}  // namespace

vexa::AnimatorControllerPtr Character() {
    auto c = std::make_shared<AnimatorController>("Monito");
    for (const char* t : {"Feliz", "Sorpresa", "Chafa", "FelizFin", "Quemado"}) c->AddTrigger(t);

    auto idle = Clip("Idle", 1.6f, WrapMode::Loop);
    // The body widens by 3% as it flattens by 3%, and equal first and last keys let the loop close
    // without a jump.
    ShowFace(*idle, {true, false, false, false, false})
        .AnimateScale("Body", {{0, {1, 1, 1}}, {0.8f, {1.03f, 0.97f, 1}}, {1.6f, {1, 1, 1}}});
    auto hop = Clip("Feliz", 0.8f, WrapMode::Once);
    ShowFace(*hop, {true, false, false, false, false})
        .AnimatePosition("Body", {{0, {0, 0, 0}}, {0.2f, {0, 0.6f, 0}}, {0.4f, {0, 0, 0}}, {0.6f, {0, 0.3f, 0}}, {0.8f, {0, 0, 0}}});
    auto surprise = Clip("Sorpresa", 1.2f, WrapMode::Once);
    ShowFace(*surprise, {false, true, false, false, false})
        .AnimateScale("Body", {{0, {1, 1, 1}}, {0.15f, {1.12f, 1.12f, 1}}, {1.2f, {1, 1, 1}}});
    // The tilt overshoots to 8 degrees and settles at 6, where it stays because this state has no
    // next one.
    auto weak = Clip("Chafa", 1.f, WrapMode::ClampForever);
    ShowFace(*weak, {false, false, true, false, false})
        .AnimateEulerAngles("Body", {{0, {0, 0, 0}}, {0.5f, {0, 0, 8}}, {1.f, {0, 0, 6}}})
        .AnimatePosition("Body", {{0, {0, 0, 0}}, {1.f, {0, -0.15f, 0}}});
    auto joy = Clip("FelizFin", 0.7f, WrapMode::Loop);
    ShowFace(*joy, {true, false, false, false, false})
        .AnimatePosition("Body", {{0, {0, 0, 0}}, {0.35f, {0, 0.7f, 0}}, {0.7f, {0, 0, 0}}})
        .AnimateEulerAngles("Body", {{0, {0, 0, -6}}, {0.35f, {0, 0, 6}}, {0.7f, {0, 0, -6}}});
    // The shake is over at 0.4 s, while the smoke goes on rising until 1.2 s and then holds.
    auto burnt = Clip("Quemado", 1.2f, WrapMode::ClampForever);
    ShowFace(*burnt, {false, true, false, true, true})
        .AnimatePosition("Body", {{0, {0, 0, 0}}, {0.1f, {-0.1f, 0, 0}}, {0.2f, {0.1f, 0, 0}}, {0.3f, {-0.1f, 0, 0}},
                                  {0.4f, {0, 0, 0}}})
        .AnimatePosition("Body/Smoke", {{0, {0, 0, 0}}, {1.2f, {0, 0.5f, 0}}});

    c->AddState("Idle", idle);
    c->AddState("Feliz", hop).SetNextState("Idle");
    c->AddState("Sorpresa", surprise).SetNextState("Idle");
    c->AddState("Chafa", weak);
    c->AddState("FelizFin", joy);
    c->AddState("Quemado", burnt);
    // Each name serves as both trigger and state, so this list has to match the states above and
    // the triggers declared at the top. Firing the current state's trigger does not restart it.
    for (const char* t : {"Feliz", "Sorpresa", "Chafa", "FelizFin", "Quemado"})
        c->AddAnyStateTransition(t).WhenTrigger(t).CanTransitionToSelf(false);
    return c;
}

vexa::AnimatorControllerPtr TabletCounter() {
    auto c = std::make_shared<AnimatorController>("TabletCount");
    for (const char* t : {"Change", "Appear", "Disappear"}) c->AddTrigger(t);
    const float half = kCounterFlipSeconds / 2.f;
    auto shown = Clip("Shown", 1.f, WrapMode::ClampForever);
    shown->AnimateScale("", {{0, {1, 1, 1}}});
    auto flip = Clip("Change", kCounterFlipSeconds, WrapMode::Once);
    // At 1/12 s the number is squeezed to 5% of its width, which hides the sprite swap
    // Vol_UIManager makes after the same delay. The two times are separate constants, so they must
    // change together.
    flip->AnimateScale("", {{0, {1, 1, 1}}, {half, {0.05f, 1.1f, 1}}, {kCounterFlipSeconds, {1, 1, 1}}});
    auto away = Clip("Disappear", 0.25f, WrapMode::ClampForever);
    // Clamping keeps the counter at zero size until another trigger fires.
    away->AnimateScale("", {{0, {1, 1, 1}}, {0.25f, {0, 0, 1}}});
    auto back = Clip("Appear", 0.3f, WrapMode::Once);
    back->AnimateScale("", {{0, {0, 0, 1}}, {0.2f, {1.15f, 1.15f, 1}}, {0.3f, {1, 1, 1}}});
    c->AddState("Shown", shown);
    c->AddState("Change", flip).SetNextState("Shown");
    c->AddState("Disappear", away);
    c->AddState("Appear", back).SetNextState("Shown");
    for (const char* t : {"Change", "Appear", "Disappear"}) c->AddAnyStateTransition(t).WhenTrigger(t);
    return c;
}

vexa::AnimatorControllerPtr ModelChange(Vec3 rest) {
    auto c = std::make_shared<AnimatorController>("VolcanChange");
    c->AddTrigger("Start");
    const float turn = kModelChangeSeconds / 2.f;
    auto still = Clip("Quieto", 1.f, WrapMode::ClampForever);
    auto change = Clip("Cambio", kModelChangeSeconds, WrapMode::Once);
    // The keys are multiples of the resting scale because they replace the object's own scale;
    // plain ones would resize it. At 0.3 s the height is 5% and the footprint 125%, at 0.5 s it
    // springs to 106%, and at 0.6 s it is back at rest.
    change->AnimateScale("", {{0, rest}, {turn, {rest.x * 1.25f, rest.y * 0.05f, rest.z * 1.25f}}, {turn + 0.2f, rest * 1.06f},
                              {kModelChangeSeconds, rest}})
        .AddEvent(turn, "ChangeVolcanTexture");
    c->AddState("Quieto", still);
    c->AddState("Cambio", change).SetNextState("Quieto");
    c->AddAnyStateTransition("Cambio").WhenTrigger("Start").CanTransitionToSelf(false);
    return c;
}

vexa::AnimatorControllerPtr TabletsLeaving() {
    auto c = std::make_shared<AnimatorController>("TabletsLeaving");
    auto leave = Clip("Salida", 2.5f, WrapMode::ClampForever);
    // The screen goes at 0.1 s, and the slide is requested at 0.4 s, just as the squash returns to
    // normal size.
    leave->AnimateScale("VolcanTablet", {{0, {1, 1, 1}}, {0.2f, {1.08f, 0.92f, 1}}, {0.4f, {1, 1, 1}}})
        .AnimateActive("TabletsCanvas", {{0, true}, {0.1f, false}})
        .AddEvent(0.4f, "MoveToDeath");
    c->AddState("Salida", leave);
    return c;
}

vexa::AnimatorControllerPtr VolcanoArriving() {
    auto c = std::make_shared<AnimatorController>("VolcanoArriving");
    auto arrive = Clip("Entrada", 0.5f, WrapMode::ClampForever);
    // The clip moves nothing itself; its event at time 0 hands the movement to the component that
    // handles the message.
    arrive->AddEvent(0.f, "MoveToGame");
    c->AddState("Entrada", arrive);
    return c;
}

}  // namespace pombo::volcan_anim
