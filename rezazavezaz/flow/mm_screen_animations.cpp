/*
 * Builds animator controllers out of short scale and anchored-position clips. The functions share
 * one pattern: make the clips, declare the parameters, wrap the clips in named states, then join
 * the states with transitions. The names given to the states must match the ones used in the
 * transitions. Pop clips run from scale 0 to 1 and shrink clips from 1 to 0, so a state that pops
 * in is followed by one that starts at full size.
 */
#include "rezazavezaz/flow/mm_screen_animations.h"

#include "engine/anim/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace pombo::mm_anim {

using vexa::AnimationClip;
using vexa::Vec3;
using vexa::WrapMode;

namespace {

// Moves a panel sideways only: y is read back and kept, so the layout's own height survives the
// slide. An object without a RectTransform is left alone.
void SetAnchoredX(vexa::GameObject& target, float x) {
    if (auto* rt = dynamic_cast<vexa::RectTransform*>(&target.transform()))
        rt->SetAnchoredPosition({x, rt->anchoredPosition().y});
}

// Scales x and y together and leaves z at 1, so even a hidden object keeps its depth scale.
Vec3 Uniform(float s) { return {s, s, 1}; }

// Grows from nothing with a small overshoot, the way the app's popups arrive.
vexa::TrackKeys<Vec3> PopKeys() {
    // With kPopSeconds at 0.4 the scale reaches 1.1 at 0.28 s and settles to 1 at 0.4 s.
    return {{0, Uniform(0)}, {kPopSeconds * 0.7f, Uniform(1.1f)}, {kPopSeconds, Uniform(1)}};
}

}  // namespace

vexa::AnimatorControllerPtr Chart(const std::string& buttonPath, const std::string& panelPath, float openX, float closedX) {
    auto idle = std::make_shared<AnimationClip>("ChartIdle", kPopSeconds);
    // The single key at closedX holds the panel out of the way while the button pops in.
    idle->AnimateScale(buttonPath, PopKeys()).AnimateFloat(panelPath, SetAnchoredX, {{0, closedX}});
    auto open = std::make_shared<AnimationClip>("ChartOpen", kSlideSeconds);
    open->AnimateFloat(panelPath, SetAnchoredX, {{0, closedX}, {kSlideSeconds, openX}});
    auto close = std::make_shared<AnimationClip>("ChartClose", kSlideSeconds);
    close->AnimateFloat(panelPath, SetAnchoredX, {{0, openX}, {kSlideSeconds, closedX}});
    auto finished = std::make_shared<AnimationClip>("ChartFinished", kShrinkSeconds);
    finished->AnimateScale(buttonPath, {{0, Uniform(1)}, {kShrinkSeconds, Uniform(0)}})
        .AnimateFloat(panelPath, SetAnchoredX, {{0, closedX}});

    // Closing leads to Closed, not back to Idle, because Idle would play the button's pop again
    // each time the chart is put away. That is why Open needs a transition from both states.
    auto c = std::make_shared<vexa::AnimatorController>("CombinationsChart");
    c->AddBool("CombinationsEnter");
    c->AddTrigger("CombinationsFinish");
    c->AddTrigger("CombinationsRestart");
    c->AddState("Idle", idle);
    c->AddState("Open", open);
    c->AddState("Closed", close);
    c->AddState("Finished", finished);
    c->AddTransition("Idle", "Open").WhenBool("CombinationsEnter", true);
    c->AddTransition("Closed", "Open").WhenBool("CombinationsEnter", true);
    c->AddTransition("Open", "Closed").WhenBool("CombinationsEnter", false);
    // The mix can be finished with the chart open or closed, so this starts from whatever state is
    // current. Refusing a transition to itself stops a second trigger from replaying the shrink
    // from full size.
    c->AddAnyStateTransition("Finished").WhenTrigger("CombinationsFinish").CanTransitionToSelf(false);
    c->AddTransition("Finished", "Idle").WhenTrigger("CombinationsRestart");
    return c;
}

vexa::AnimatorControllerPtr ColorReadyPanel() {
    auto hidden = std::make_shared<AnimationClip>("ColorReadyHidden", 0.f);
    // An empty path targets the animator's own object. This clip has no length and just holds
    // scale 0.
    hidden->AnimateScale("", {{0, Uniform(0)}});
    auto enter = std::make_shared<AnimationClip>("ColorReadyEnter", kPopSeconds);
    enter->AnimateScale("", PopKeys());
    auto exit = std::make_shared<AnimationClip>("ColorReadyExit", kShrinkSeconds);
    exit->AnimateScale("", {{0, Uniform(1)}, {kShrinkSeconds, Uniform(0)}});

    auto c = std::make_shared<vexa::AnimatorController>("ColorReadyPanel");
    c->AddTrigger("ColorReady");
    c->AddTrigger("ExitColorReady");
    c->AddState("Hidden", hidden);
    c->AddState("Enter", enter);
    c->AddState("Exit", exit);
    c->AddTransition("Hidden", "Enter").WhenTrigger("ColorReady");
    // Exit ends at scale 0 and has no transition to Hidden, so the panel must be able to pop up
    // again straight from Exit for the next mix.
    c->AddTransition("Exit", "Enter").WhenTrigger("ColorReady");
    c->AddTransition("Enter", "Exit").WhenTrigger("ExitColorReady");
    return c;
}

vexa::AnimatorControllerPtr NameReady(const std::vector<std::string>& revealPaths) {
    auto naming = std::make_shared<AnimationClip>("Naming", 0.f);
    auto ready = std::make_shared<AnimationClip>("NameReady", kPopSeconds);
    // Both clips get a track for the same paths: what Naming holds at 0 is what NameReady pops up.
    // A path missing from one clip would break that pairing. No transition leads back to Naming.
    for (const auto& path : revealPaths) {
        naming->AnimateScale(path, {{0, Uniform(0)}});
        ready->AnimateScale(path, PopKeys());
    }
    auto c = std::make_shared<vexa::AnimatorController>("GiveNameToMarker");
    c->AddTrigger("NameReady");
    c->AddState("Naming", naming);
    c->AddState("NameReady", ready);
    c->AddTransition("Naming", "NameReady").WhenTrigger("NameReady");
    return c;
}

vexa::AnimatorControllerPtr BoxSlot() {
    auto idle = std::make_shared<AnimationClip>("SlotIdle", 0.f);
    idle->AnimateScale("", {{0, Uniform(1)}});
    auto pulse = std::make_shared<AnimationClip>("SlotSelected", kPulseSeconds, WrapMode::Loop);
    // The scale goes from 1 to 1.15 at 0.3 s and back to 1 at 0.6 s. First and last key are equal,
    // so the loop has no visible jump.
    pulse->AnimateScale("", {{0, Uniform(1)}, {kPulseSeconds / 2, Uniform(1.15f)}, {kPulseSeconds, Uniform(1)}});

    auto c = std::make_shared<vexa::AnimatorController>("BoxSlot");
    c->AddBool("Selected");
    c->AddState("Idle", idle);
    c->AddState("Selected", pulse);
    c->AddTransition("Idle", "Selected").WhenBool("Selected", true);
    c->AddTransition("Selected", "Idle").WhenBool("Selected", false);
    return c;
}

vexa::AnimatorControllerPtr ShownWhile(const std::string& parameter) {
    auto hidden = std::make_shared<AnimationClip>("Hidden", 0.f);
    hidden->AnimateScale("", {{0, Uniform(0)}});
    auto shown = std::make_shared<AnimationClip>("Shown", kPopSeconds);
    shown->AnimateScale("", PopKeys());
    auto leaving = std::make_shared<AnimationClip>("Leaving", kShrinkSeconds);
    leaving->AnimateScale("", {{0, Uniform(1)}, {kShrinkSeconds, Uniform(0)}});

    auto c = std::make_shared<vexa::AnimatorController>("ShownWhile" + parameter);
    c->AddBool(parameter);
    c->AddState("Hidden", hidden);
    c->AddState("Shown", shown);
    c->AddState("Leaving", leaving);
    c->AddTransition("Hidden", "Shown").WhenBool(parameter, true);
    // If the bool turns true again after a hide, even during the shrink, the pop starts over from
    // scale 0. Leaving never returns to Hidden, so without this transition the object could be
    // shown just once.
    c->AddTransition("Leaving", "Shown").WhenBool(parameter, true);
    c->AddTransition("Shown", "Leaving").WhenBool(parameter, false);
    return c;
}

vexa::AnimatorControllerPtr AppearAfter(float delay) {
    auto wait = std::make_shared<AnimationClip>("Waiting", delay);
    // Two equal keys keep the object at 0 for the whole wait, and the pop also begins at 0, so the
    // change of state doesn't show. With a delay of 1 the object stands at full size after 1.4 s.
    wait->AnimateScale("", {{0, Uniform(0)}, {delay, Uniform(0)}});
    auto pop = std::make_shared<AnimationClip>("Appear", kPopSeconds);
    pop->AnimateScale("", PopKeys());
    auto c = std::make_shared<vexa::AnimatorController>("AppearAfter");
    // No parameter is involved: the pop follows when the waiting clip ends.
    c->AddState("Waiting", wait).SetNextState("Appear");
    c->AddState("Appear", pop);
    return c;
}

}  // namespace pombo::mm_anim
