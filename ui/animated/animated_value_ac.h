#pragma once
// The run every member shares: a value carried from a start to a target (or along a list of
// destinations) over `duration`, shaped by `curve`, stepped once per frame by the animation type.
// A member only says where its value lives, what its start and destinations are, and which of the
// at-start and at-stop placements its flags ask for.
//
// Applying a progress p sets `progress` = p and the value to base + diff × curve(p), where the leg's
// base and diff are fixed when the leg begins (for a single-target member: by Play).
#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/animation_curve.h"
#include "ui/animated/animated_element_controller.h"

namespace pombo {

template <class TValue>
class AnimatedValueAC : public AnimatedElementController {
public:
    // Stop() ends the run by this name, so every run started by Play goes with it.
    static constexpr const char* kRunSequence = "AnimationRun";

    bool autoStartOnEnable = true;
    float duration = 1.f;
    float delay = 0.f;
    vexa::AnimationCurve curve;  // an empty curve yields 0: the value stays at the start until an end

    void OnEnable() final {
        PrepareOnEnable();
        if (autoStartOnEnable) SwitchAnimation(true);
    }
    void OnDisable() final {
        if (isAnimating) SwitchAnimation(false);
        AfterDisable();
    }
    void Reset() override { progress = 0.f; }
    void ResetToStartingPoint() override {
        Reset();
        ApplyValue(At(0));
    }
    void Play() override;
    void Stop() override;

protected:
    // Where a member's run departs from the common one.
    struct RunRules {
        bool singleEnds = true;              // off: a SINGLE run goes on past 1 until stopped
        bool loopPlacesTarget = true;        // off: a LOOP wraps to 0 without placing the target first
        bool loopRestartsFromOrigin = true;  // off: a LOOP's next round starts where the element stands
        // On: the at-stop destination is the waypoint the element is heading for (on the way back, the
        // leg's base; after a finished PINGPONGONCE, the origin). Off: the leg's far end, the target.
        bool stopPlacesHeading = false;
    };
    enum class AtStop { Nothing, Start, Destination };

    AnimatedValueAC() = default;
    explicit AnimatedValueAC(RunRules rules) : rules_(rules) {}

    // Waypoint 0 is the start (origin); 1..DestinationCount() are the destinations in order.
    virtual TValue Waypoint(int index) const = 0;
    virtual int DestinationCount() const { return 1; }
    virtual void ApplyValue(const TValue& value) = 0;
    virtual bool PlacesStartAtPlay() const = 0;
    virtual AtStop AtStopPlacement() const = 0;
    // False: Play and Stop do nothing (a member whose target is missing).
    virtual bool CanAnimate() const { return true; }
    // Each time the last destination is reached going forward.
    virtual void OnForwardEnd() {}
    // Runs on activation before the automatic start, and on deactivation after the stop.
    virtual void PrepareOnEnable() {}
    virtual void AfterDisable() {}

private:
    TValue At(int index) const { return Waypoint(std::clamp(index, 0, std::max(0, DestinationCount()))); }
    void Place(int index) { ApplyValue(At(index)); }
    void BeginLeg(int base, int target) {
        base_ = base;
        target_ = target;
        heading_ = target;
        diff = At(target) - At(base);
    }
    void ApplyProgress(float p) {
        progress = p;
        ApplyValue(At(base_) + diff * curve.Evaluate(p));
    }
    vexa::Sequence Run();
    void Step(float dt);
    void ReachForwardEnd();
    void ReachBackwardEnd();

    RunRules rules_;
    TValue diff{};
    float speed = 1.f;
    bool isPlayingBackwards = false;
    bool isAnimationFinished = false;
    int base_ = 0;
    int target_ = 1;
    int heading_ = 1;
};

template <class TValue>
void AnimatedValueAC<TValue>::Play() {
    if (!gameObject().activeInHierarchy() || !CanAnimate()) return;
    if (DestinationCount() < 1) {
        vexa::Log::Warning(TypeName() + " on '" + name() + "' has no destination to animate to");
        return;
    }
    speed = 1.f / duration;
    BeginLeg(0, 1);
    isPlayingBackwards = false;
    isAnimationFinished = false;
    if (PlacesStartAtPlay()) Place(0);
    // A run already going is left alone: both then step the element, so a restart is Stop then Play.
    StartSequence(Run(), kRunSequence);
}

template <class TValue>
void AnimatedValueAC<TValue>::Stop() {
    if (!CanAnimate()) return;
    isAnimationFinished = true;
    switch (AtStopPlacement()) {
        case AtStop::Start: Place(0); break;
        case AtStop::Destination:
            if (DestinationCount() >= 1) Place(rules_.stopPlacesHeading ? heading_ : target_);
            break;
        case AtStop::Nothing: break;
    }
    StopSequence(kRunSequence);
}

template <class TValue>
vexa::Sequence AnimatedValueAC<TValue>::Run() {
    co_await vexa::NextFrame();
    // Awaited as a child: it ends with the run, and the run goes on in the frame the wait ends.
    co_await MustWaitOtherAnimatedControllers();
    if (delay > 0) co_await vexa::Wait(delay);
    for (;;) {
        if (isAnimationFinished) {
            SwitchAnimation(false);
            co_return;
        }
        Step(vexa::Time::deltaTime());
        co_await vexa::NextFrame();
    }
}

template <class TValue>
void AnimatedValueAC<TValue>::Step(float dt) {
    // A paused frame must not turn an infinite speed (duration 0) into NaN.
    const float delta = dt == 0.f ? 0.f : dt * speed;
    if (isPlayingBackwards) {
        ApplyProgress(progress - delta);
        if (progress <= 0.f) ReachBackwardEnd();
        return;
    }
    ApplyProgress(progress + delta);
    if (animationType == ELEMENT_ANIMATION_TYPE::SINGLE && !rules_.singleEnds) return;
    if (progress >= 1.f) ReachForwardEnd();
}

template <class TValue>
void AnimatedValueAC<TValue>::ReachForwardEnd() {
    if (target_ < DestinationCount()) {
        // A destination on the way: it becomes the base of the next leg.
        Place(target_);
        BeginLeg(target_, target_ + 1);
        progress = 0.f;
        return;
    }
    switch (animationType) {
        case ELEMENT_ANIMATION_TYPE::SINGLE:
            Place(target_);
            progress = 1.f;
            isAnimationFinished = true;
            break;
        case ELEMENT_ANIMATION_TYPE::LOOP:
            if (rules_.loopPlacesTarget) Place(target_);
            progress = 0.f;
            if (!rules_.loopRestartsFromOrigin) BeginLeg(target_, 1);
            else if (DestinationCount() > 1) BeginLeg(0, 1);
            // With one destination the leg stays as Play fixed it.
            break;
        case ELEMENT_ANIMATION_TYPE::PINGPONG:
        case ELEMENT_ANIMATION_TYPE::PINGPONGONCE:
            Place(target_);
            progress = 1.f;
            isPlayingBackwards = true;
            heading_ = base_;
            break;
    }
    OnForwardEnd();
}

template <class TValue>
void AnimatedValueAC<TValue>::ReachBackwardEnd() {
    Place(base_);
    if (base_ > 0) {
        // Retrace the previous leg, from its end back to its base.
        BeginLeg(base_ - 1, base_);
        heading_ = base_;
        progress = 1.f;
        return;
    }
    progress = 0.f;
    isPlayingBackwards = false;
    if (animationType == ELEMENT_ANIMATION_TYPE::PINGPONGONCE) {
        isAnimationFinished = true;
        heading_ = 0;
    }
}

}  // namespace pombo
