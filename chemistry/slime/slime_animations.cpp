/*
 * Builds the scene's animator controllers in code: each function makes its clips from keyframes,
 * then the states and the triggers that lead between them. An empty path animates the object
 * itself, a name such as "Surprise" a child of it. Clip events such as "AnimFinish" and
 * "StartCombining" tell the scene's scripts that a step is done, so their names and times are part
 * of the contract.
 */
#include "chemistry/slime/slime_animations.h"

#include <memory>

#include "chemistry/slime/slime_scene_tuning.h"

namespace pombo::slime {

using namespace vexa;

namespace {

AnimationClipPtr Clip(const char* name, float length, WrapMode wrap = WrapMode::Once) {
    return std::make_shared<AnimationClip>(name, length, wrap);
}

Vec3 At(Vec2 p) { return {p.x, p.y, 0.f}; }

}  // namespace

AnimatorControllerPtr BottlesController() {
    auto exit = Clip("BottlesExit", 1.f);
    // The bottles dip by 0.2 before they rise, and the event falls on the last key, when they are
    // out of view.
    exit->AnimatePosition("", {{0.f, {0, 0, 0}}, {0.25f, {0, -0.2f, 0}}, {1.f, {0, kCombinerOffscreenRise, 0}}})
        .AddEvent(1.f, "AnimFinish");
    auto c = std::make_shared<AnimatorController>("SlimeBottles");
    c->AddState("Exit", exit);
    return c;
}

AnimatorControllerPtr CombinerController() {
    const Vec3 home = At(kCombinerAt);
    const Vec3 away = home + Vec3(0, kCombinerOffscreenRise, 0);
    auto hidden = Clip("CombinerHidden", 0.1f);
    hidden->AnimatePosition("", {{0.f, away}});
    auto enter = Clip("CombinerEnter", 0.8f);
    // Comes down 0.15 past its resting place and settles back there, where the Ready loop begins,
    // so the change of state shows no jump.
    enter->AnimatePosition("", {{0.f, away}, {0.65f, home - Vec3(0, 0.15f, 0)}, {0.8f, home}});
    auto ready = Clip("CombinerReady", 2.f, WrapMode::Loop);
    ready->AnimatePosition("", {{0.f, home}, {1.f, home + Vec3(0, 0.08f, 0)}, {2.f, home}});
    auto drop = Clip("CombinerDrop", 0.4f);
    drop->AnimateScale("", {{0.f, {1, 1, 1}}, {0.15f, {1.08f, 0.86f, 1}}, {0.4f, {1, 1, 1}}})
        .AnimatePosition("", {{0.f, home}});
    auto exit = Clip("CombinerExit", 0.8f);
    // The single scale key restores the full size if the exit interrupts the squeeze of Drop.
    exit->AnimatePosition("", {{0.f, home}, {0.8f, away}}).AnimateScale("", {{0.f, {1, 1, 1}}}).AddEvent(0.8f, "AnimFinish");

    auto c = std::make_shared<AnimatorController>("SlimeCombiner");
    for (const char* trigger : {"Enter", "Drop", "Exit"}) c->AddTrigger(trigger);
    c->AddState("Hidden", hidden);
    c->AddState("Enter", enter).SetNextState("Ready");
    c->AddState("Ready", ready);
    c->AddState("Drop", drop).SetNextState("Ready");
    c->AddState("Exit", exit);
    c->AddTransition("Hidden", "Enter").WhenTrigger("Enter");
    c->AddTransition("Ready", "Drop").WhenTrigger("Drop");
    // Leaving is possible from any state, but a second "Exit" while already leaving does not start
    // the clip again.
    c->AddAnyStateTransition("Exit").WhenTrigger("Exit").CanTransitionToSelf(false);
    return c;
}

AnimatorControllerPtr ColorDropController() {
    // The fall and the melt follow each other: the position keys end at land, the scale shrinks to
    // zero by gone, and the events sit on the same two times. Changing either tuning value moves
    // the keys and events together.
    const float land = kColorDropFallSeconds, gone = land + kColorDropMeltSeconds;
    auto fall = Clip("ColorDropFall", gone);
    fall->AnimatePosition("", {{0.f, At(kColorDropStart)}, {land, {kColorDropStart.x, kColorDropLandY, 0}}})
        .AnimateScale("", {{0.f, {0.6f, 0.6f, 1}}, {0.2f, {1, 1, 1}}, {land, {0.9f, 1.1f, 1}}, {gone, {0, 0, 1}}})
        .AddEvent(land, "StartCombining")
        .AddEvent(gone, "DestroyMe");
    auto c = std::make_shared<AnimatorController>("SlimeColorDrop");
    c->AddState("Fall", fall);
    return c;
}

AnimatorControllerPtr CharacterController() {
    const Vec3 home = At(kCharacterAt);
    // The scale keys set the object's whole scale, so each squash factor is multiplied by the
    // character's own scale to keep its size.
    auto size = [](float x, float y) { return Vec3(x * kCharacterScale, y * kCharacterScale, 1); };
    auto idle = Clip("CharacterIdle", 1.6f, WrapMode::Loop);
    // Idle also switches the "Surprise" child off, so the stars cannot stay on after the jump.
    idle->AnimateScale("", {{0.f, size(1, 1)}, {0.8f, size(1.03f, 0.97f)}, {1.6f, size(1, 1)}})
        .AnimatePosition("", {{0.f, home}})
        .AnimateActive("Surprise", {{0.f, false}});
    auto surprise = Clip("CharacterSurprise", 1.2f);
    surprise->AnimatePosition("", {{0.f, home}, {0.25f, home + Vec3(0, 0.6f, 0)}, {0.5f, home}, {0.7f, home + Vec3(0, 0.25f, 0)}, {0.9f, home}})
        .AnimateScale("", {{0.f, size(1, 1)}, {0.2f, size(0.9f, 1.15f)}, {0.5f, size(1.12f, 0.9f)}, {0.9f, size(1, 1)}})
        .AnimateActive("Surprise", {{0.f, true}, {1.2f, false}})
        .AnimateScale("Surprise", {{0.f, {0.2f, 0.2f, 1}}, {0.3f, {1.1f, 1.1f, 1}}, {1.2f, {0.9f, 0.9f, 1}}});
    auto c = std::make_shared<AnimatorController>("SlimeCharacter");
    c->AddTrigger("Surprise");
    c->AddState("Idle", idle);
    c->AddState("Surprise", surprise).SetNextState("Idle");
    c->AddAnyStateTransition("Surprise").WhenTrigger("Surprise");
    return c;
}

AnimatorControllerPtr ShakeHintController() {
    auto rock = Clip("ShakeHint", 0.6f, WrapMode::Loop);
    // The first and last angles are equal, which lets the loop run on without a jerk.
    rock->AnimateEulerAngles("", {{0.f, {0, 0, -16}}, {0.3f, {0, 0, 16}}, {0.6f, {0, 0, -16}}});
    auto c = std::make_shared<AnimatorController>("SlimeShakeHint");
    c->AddState("Rock", rock);
    return c;
}

}  // namespace pombo::slime
