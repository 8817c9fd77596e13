/*
 * Builds animator controllers from keyframes written in code. The two drop reactions share
 * PopOnTrigger, which rests in an idle state and plays a short clip on each trigger; the others
 * have no trigger, and only the machine chains two states and raises events. Each call builds a
 * new controller. Looping clips end on the scale or position they began with, otherwise a jump
 * would show at every turn.
 */
#include "rezazavezaz/common/workshop_animations.h"

#include <memory>

namespace pombo::workshop_anim {

using namespace vexa;

namespace {

AnimationClipPtr Clip(const std::string& name, float length, WrapMode wrap) {
    return std::make_shared<AnimationClip>(name, length, wrap);
}

// An idle state that holds `rest`, and `name` played on the trigger from any state, back to idle.
AnimatorControllerPtr PopOnTrigger(const std::string& controllerName, const std::string& trigger, Vec3 rest,
                                   TrackKeys<Vec3> pop, float length) {
    // ClampForever keeps `rest` applied after the clip's 0.1 s have run out.
    auto idle = Clip("Idle", 0.1f, WrapMode::ClampForever);
    idle->AnimateScale("", {{0, rest}});
    // `controllerName` also names the played state, so it must not be "Idle".
    auto play = Clip(controllerName, length, WrapMode::Once);
    play->AnimateScale("", std::move(pop));
    auto c = std::make_shared<AnimatorController>(controllerName);
    c->AddTrigger(trigger);
    c->AddState("Idle", idle);
    c->AddState(controllerName, play).SetNextState("Idle");
    // Allowing a transition to itself lets a drop that lands in mid-pop start the pop afresh.
    c->AddAnyStateTransition(controllerName).WhenTrigger(trigger).CanTransitionToSelf(true);
    return c;
}

}  // namespace

AnimatorControllerPtr Splash() {
    // At rest the scale is 0, so nothing shows between drops. The last key is 0 as well, which
    // makes the return to idle seamless.
    return PopOnTrigger("Splash", "NewDrop", {0, 0, 1},
                        {{0, {0.2f, 0.2f, 1}}, {0.12f, {1.2f, 0.8f, 1}}, {kSplashSeconds, {0, 0, 1}}}, kSplashSeconds);
}

AnimatorControllerPtr PaintLevel() {
    return PopOnTrigger("Wobble", "NewDrop", {1, 1, 1},
                        {{0, {1, 1, 1}}, {0.1f, {1.12f, 0.6f, 1}}, {0.22f, {0.94f, 1.3f, 1}}, {0.4f, {1, 1, 1}}}, 0.4f);
}

AnimatorControllerPtr Pulse() {
    auto clip = Clip("Pulse", 1.f, WrapMode::Loop);
    clip->AnimateScale("", {{0, {0.9f, 0.9f, 1}}, {0.5f, {1.12f, 1.12f, 1}}, {1.f, {0.9f, 0.9f, 1}}});
    auto c = std::make_shared<AnimatorController>("Pulse");
    c->AddState("Pulse", clip);
    return c;
}

AnimatorControllerPtr Bob(float restY) {
    auto clip = Clip("Bob", 0.9f, WrapMode::Loop);
    // The arrow rises from `restY` and never dips below it: with restY = 2 it peaks at 2.25 after
    // 0.45 s. The keys hold x and z at 0, so sideways placement has to come from a parent.
    clip->AnimatePosition("", {{0, {0, restY, 0}}, {0.45f, {0, restY + 0.25f, 0}}, {0.9f, {0, restY, 0}}});
    auto c = std::make_shared<AnimatorController>("Bob");
    c->AddState("Bob", clip);
    return c;
}

AnimatorControllerPtr Burst() {
    auto clip = Clip("Burst", 1.2f, WrapMode::ClampForever);
    // The last key shrinks it to nothing and ClampForever holds it there, so the burst stays
    // hidden after 1.2 s.
    clip->AnimateScale("", {{0, {0.1f, 0.1f, 1}}, {0.3f, {1.3f, 1.3f, 1}}, {0.6f, {1, 1, 1}}, {1.2f, {0, 0, 1}}});
    clip->AnimateEulerAngles("", {{0, {0, 0, -40}}, {1.2f, {0, 0, 40}}});
    auto c = std::make_shared<AnimatorController>("Burst");
    c->AddState("Burst", clip);
    return c;
}

AnimatorControllerPtr Machine(const std::string& machinePath) {
    // The rise overshoots to 0.35 at 1.0 s, dips to -0.1 at 1.3 s and settles at 0.
    // FinishStartAnimation is tied to the same constant as the last key, so it moves along if the
    // length changes.
    auto enter = Clip("MachineEnter", kMachineEnterSeconds, WrapMode::Once);
    enter->AnimatePosition(machinePath, {{0, {0, -9.f, 0}}, {1.0f, {0, 0.35f, 0}}, {1.3f, {0, -0.1f, 0}}, {kMachineEnterSeconds, {0, 0, 0}}})
        .AddEvent(0.05f, "SparkMachineEnter")
        .AddEvent(0.9f, "AssemblySounds")
        .AddEvent(kMachineEnterSeconds, "FinishStartAnimation");
    auto hum = Clip("MachineHum", kMachineHumSeconds, WrapMode::Loop);
    // ShowSparks comes at the widest point of the squash, once per 1.5 s turn.
    hum->AnimateScale(machinePath, {{0, {1, 1, 1}}, {0.75f, {1.03f, 0.97f, 1}}, {kMachineHumSeconds, {1, 1, 1}}})
        .AddEvent(0.75f, "ShowSparks");
    auto c = std::make_shared<AnimatorController>("AssemblyMachine");
    c->AddState("MachineEnter", enter).SetNextState("MachineHum");
    c->AddState("MachineHum", hum);
    return c;
}

AnimatorControllerPtr Twinkle() {
    auto clip = Clip("Twinkle", 0.6f, WrapMode::Loop);
    clip->AnimateScale("", {{0, {0.7f, 0.7f, 1}}, {0.3f, {1.2f, 1.2f, 1}}, {0.6f, {0.7f, 0.7f, 1}}});
    // A quarter turn maps a four-point star such as workshop_pictures::Spark onto itself, so the
    // jump from 90 back to 0 degrees can't be seen on it.
    clip->AnimateEulerAngles("", {{0, {0, 0, 0}}, {0.6f, {0, 0, 90}}});
    auto c = std::make_shared<AnimatorController>("Twinkle");
    c->AddState("Twinkle", clip);
    return c;
}

}  // namespace pombo::workshop_anim
