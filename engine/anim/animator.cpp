/*
 * Plays one controller state at a time, turning frame time into event calls and poses. Advance
 * drives it: each hop may take a transition, looks for the first exit inside the remaining time
 * and plays up to it with PlayStretch, which fires events and then has ShowPose write the tracks.
 * Leftover time goes to the next state. The shared record is play_; states are entered through
 * Enter, which raises play_.serial. Code that calls handlers or setters checks that serial and a
 * Ref to itself afterwards, because either call may change the state or destroy the animator.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/anim/animator_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace vexa {

Animator::Animator(AnimatorControllerPtr controller) { SetController(std::move(controller)); }

// ---------------------------------------------------------------------------------------------
// Controller and state

void Animator::SetController(AnimatorControllerPtr controller) {
    controller_ = std::move(controller);
    ResetToDefault();
}

void Animator::PlayClip(AnimationClipPtr clip) {
    if (!clip) {
        Log::Warning("animator on '" + name() + "': PlayClip without a clip");
        return;
    }
    auto controller = std::make_shared<AnimatorController>(clip->name());
    // An unnamed clip still needs a state name: IsName is false for an empty one, and DumpState
    // would look as if there were no state.
    controller->AddState(clip->name().empty() ? "Clip" : clip->name(), clip);
    SetController(std::move(controller));
}

void Animator::ResetToDefault() {
    parameters_.Reset(controller_.get());
    // The serial survives the wipe and rises even when there is no entry state to go to, so a
    // PlayStretch or ShowPose still running sees that its state is gone.
    const uint64_t serial = play_.serial;
    play_ = Playback{};
    play_.serial = serial + 1;
    EnsureState();
}

void Animator::EnsureState() {
    // A controller may have had no states when it was set, so OnEnable and Advance try again until
    // one can be entered.
    if (play_.state || !controller_) return;
    if (const AnimatorState* entry = controller_->entryState()) Enter(*entry, 0);
}

void Animator::Enter(const AnimatorState& state, float normalizedTime) {
    play_.state = &state;
    play_.clip = state.clip();
    // NaN, infinite and negative starts read as 0. The position is not wrapped: 2.25 on a looping
    // 2 second clip gives 4.5 seconds, a quarter into the third pass.
    const double start = std::isfinite(normalizedTime) && normalizedTime > 0 ? normalizedTime : 0.0;
    play_.position = start * play_.clip->length();
    play_.fresh = true;
    ++play_.serial;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    const AnimatorState* state = controller_ ? controller_->FindState(stateName) : nullptr;
    if (!state) {
        Log::Warning("animator on '" + name() + "': Play: no state '" +
                     std::string(stateName) + "'");
        return;
    }
    Enter(*state, normalizedTime);
}

bool Animator::HasState(std::string_view stateName) const {
    return controller_ && controller_->FindState(stateName) != nullptr;
}

bool Animator::isPlaying() const {
    if (!play_.state) return false;
    const AnimationClip& clip = *play_.clip;
    // A clip entered at its end is fresh and still has its last moments to play, so it counts as
    // playing until a step has moved it.
    const bool finished = clip.wrapMode() == WrapMode::Once && !play_.fresh && clip_timeline::PastExit(clip, 1.f, play_.position);
    return !finished;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
    AnimatorStateInfo info;
    if (!play_.state) return info;
    info.name = play_.state->name();
    info.normalizedTime = static_cast<float>(clip_timeline::NormalizedTime(*play_.clip, play_.position));
    info.length = play_.clip->length();
    info.speed = play_.state->speed();
    info.loop = play_.clip->isLooping();
    return info;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo() const {
    if (!play_.state || !play_.state->hasClip()) return {};
    return {AnimatorClipInfo{play_.clip, 1.f}};
}

void Animator::SetSpeed(float speed) {
    // Written as a negated >= so that NaN, which fails every comparison, is caught along with
    // negatives.
    if (!(speed >= 0) || std::isinf(speed)) {
        Log::Warning("animator: speed " + std::to_string(speed) + " read as 0");
        speed = 0;
    }
    speed_ = speed;
}

void Animator::Rebind() {
    // Nothing is looked up here; ShowPose asks for each track's target again on the next step.
    targets_.Clear();
    ResetToDefault();
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void Animator::OnEnable() {
    AnimatorSystem::Install(Engine::current()).Track(*this);
    EnsureState();
}

void Animator::OnDisable() {
    // Going back to the entry state now rather than in OnEnable lets a Play call made while
    // disabled replace it and still hold on return.
    if (!keepStateOnDisable_) ResetToDefault();
}

void Animator::DumpState(nlohmann::json& out) const {
    out["controller"] = controller_ ? controller_->name() : std::string();
    out["state"] = play_.state ? play_.state->name() : std::string();
    out["normalizedTime"] = GetCurrentAnimatorStateInfo().normalizedTime;
    out["speed"] = speed_;
    out["updateMode"] = updateMode_ == AnimatorUpdateMode::Normal ? "normal" : "unscaledTime";
    parameters_.Dump(out["parameters"]);
}

// ---------------------------------------------------------------------------------------------
// Transitions

const AnimatorState* Animator::Destination(const std::string& name) const {
    if (const AnimatorState* s = controller_ ? controller_->FindState(name) : nullptr) return s;
    // insert reports whether the name is new, so a bad destination checked every frame is logged
    // once per animator.
    if (warnedStates_.insert(name).second)
        Log::Error("animator on '" + this->name() + "': a transition to unknown state '" +
                   name + "'");
    return nullptr;
}

bool Animator::TakeTransitionNow() {
    const AnimatorState& current = *play_.state;
    auto ready = [&](const AnimatorTransition& t, bool fromAnyState) -> const AnimatorState* {
        // A fresh state is not left here even if it starts past the exit time. FirstExitInStep
        // handles that case, so that events at the start position fire first.
        if (t.hasExitTime() && (play_.fresh || !clip_timeline::PastExit(*play_.clip, t.exitTime(), play_.position)))
            return nullptr;
        // Conditions come before the lookup, so an unknown destination is reported only once its
        // transition could be taken.
        if (!parameters_.Allows(t)) return nullptr;
        const AnimatorState* destination = Destination(t.destination());
        if (fromAnyState && destination == &current && !t.canTransitionToSelf()) return nullptr;
        return destination;
    };
    std::optional<Candidate> chosen;
    // Any-state transitions go before the state's own, each in list order. Once one is chosen the
    // rest are not checked.
    for (const AnimatorTransition& t : controller_->anyStateTransitions())
        if (const AnimatorState* d = !chosen ? ready(t, true) : nullptr) chosen = Candidate{&t, d, play_.position};
    for (const AnimatorTransition& t : current.transitions())
        if (const AnimatorState* d = !chosen ? ready(t, false) : nullptr) chosen = Candidate{&t, d, play_.position};
    // The next state acts as a transition without conditions at the end of the clip, tried after
    // all the others.
    if (!chosen && !current.nextState().empty() && !play_.fresh &&
        clip_timeline::PastExit(*play_.clip, 1.f, play_.position))
        if (const AnimatorState* d = Destination(current.nextState())) chosen = Candidate{nullptr, d, play_.position};
    if (chosen) Take(*chosen);
    return chosen.has_value();
}

bool Animator::FirstExitInStep(double from, double to, Candidate& out) const {
    const AnimatorState& current = *play_.state;
    const AnimationClip& clip = *play_.clip;
    bool found = false;
    // Earliest moment wins; on a tie the one tried first (any state, own, next state).
    auto consider = [&](const AnimatorTransition* t, const std::string& destinationName, float exitTime, bool fromAnyState) {
        std::optional<double> at;
        if (play_.fresh && clip_timeline::PastExit(clip, exitTime, from)) at = from;  // entered past it
        else at = clip_timeline::ExitCrossing(clip, exitTime, from, to, play_.fresh);
        // With crossings at 1.6 and then 1.0 the second replaces the first; another at 1.0 would
        // not.
        if (!at || (found && *at >= out.at)) return;
        // Parameters are read before the stretch's events fire. A condition that an event makes
        // true here counts from the next check, which finds the exit time already passed.
        if (t && !parameters_.Allows(*t)) return;
        const AnimatorState* destination = Destination(destinationName);
        // fromAnyState is true only for calls that pass a transition, so t is not null when it is
        // read here.
        if (!destination || (fromAnyState && destination == &current && !t->canTransitionToSelf())) return;
        out = Candidate{t, destination, *at};
        found = true;
    };
    for (const AnimatorTransition& t : controller_->anyStateTransitions())
        if (t.hasExitTime()) consider(&t, t.destination(), t.exitTime(), true);
    for (const AnimatorTransition& t : current.transitions())
        if (t.hasExitTime()) consider(&t, t.destination(), t.exitTime(), false);
    if (!current.nextState().empty()) consider(nullptr, current.nextState(), 1.f, false);
    return found;
}

void Animator::Take(const Candidate& candidate) {
    // Only the transition taken uses up its triggers; those of the ones passed over stay set.
    if (candidate.transition) parameters_.ConsumeTriggers(*candidate.transition);
    Enter(*candidate.destination, candidate.transition ? candidate.transition->offset() : 0.f);
}

// ---------------------------------------------------------------------------------------------
// Playing

void Animator::Advance(float deltaTime) {
    if (!isActiveAndEnabled() || !controller_) return;
    AnimatorControllerPtr keepAlive;  // the hop's state lives in it; a handler may swap the controller
    EnsureState();
    // A bad or zero delta gives no budget, but the loop still runs once and shows the current
    // pose.
    double budget = std::isfinite(deltaTime) && deltaTime > 0 ? static_cast<double>(deltaTime) * speed_ : 0.0;
    bool mayTakeNow = budget > 0;  // frozen time takes no transitions either
    // States that exit where they start use no time, so two leading to each other would never stop
    // without this cap. Time left after the last hop is dropped.
    for (int hop = 0; hop < kMaxStatesPerStep && play_.state; ++hop) {
        keepAlive = controller_;
        // The permission lasts until it is used, so a later hop can still take a transition that
        // an event has just made possible.
        if (mayTakeNow && TakeTransitionNow()) mayTakeNow = false;
        const AnimatorState& state = *play_.state;
        const double from = play_.position;
        const double to = from + budget * state.speed();
        const bool moving = to > from;
        Candidate exit;
        const bool exits = moving && FirstExitInStep(from, to, exit);
        double changedAt = 0;
        switch (PlayStretch(from, exits ? exit.at : to, moving, changedAt)) {
            // The animator may be destroyed by now, so no member is touched on the way out.
            case StepEnd::Halted: return;
            case StepEnd::StateChanged:
                // Turns unused clip time back into budget. Delta 0.1 at speed() 2 gives 0.2; a
                // state at speed 0.5 covers 0.1 of its clip; a change 0.04 in leaves 0.06, which
                // is 0.12 of budget. `exit` is dropped, as it belongs to the old state.
                budget = state.speed() > 0 ? std::max(0.0, to - changedAt) / state.speed() : 0.0;
                continue;
            case StepEnd::Reached: break;
        }
        if (!exits) return;
        budget = state.speed() > 0 ? std::max(0.0, to - exit.at) / state.speed() : 0.0;
        Take(exit);
    }
}

Animator::StepEnd Animator::PlayStretch(double from, double to, bool moving, double& changedAt) {
    const Ref<Animator> self(this);
    const uint64_t serial = play_.serial;
    // A handler may replace play_.clip, so this copy keeps the clip alive while its events and
    // tracks are in use.
    const AnimationClipPtr clip = play_.clip;
    if (moving) {
        std::vector<clip_timeline::DueEvent> due;
        if (!clip_timeline::CollectEvents(*clip, from, to, play_.fresh, due) && !warnedEventCap_) {
            warnedEventCap_ = true;
            Log::Warning("animator on '" + name() + "': more than " + std::to_string(clip_timeline::kMaxEventsPerStep) +
                         " events of '" + clip->name() + "' in one frame; the rest were skipped");
        }
        for (const auto& d : due) {
            // Set before the call so that the handler reads the event's own time, and so that an
            // animator halted here with its state kept does not fire this event again.
            play_.position = d.position;
            play_.fresh = false;
            gameObject().SendMessage(d.event.functionName, d.event.arg);
            if (!self || !isActiveAndEnabled()) return StepEnd::Halted;
            if (play_.serial != serial) {
                changedAt = d.position;
                return StepEnd::StateChanged;
            }
        }
        play_.fresh = false;
    }
    // When nothing moved, fresh stays as it was, and a frozen animator still owes the moments at
    // its start.
    play_.position = to;
    // A setter in ShowPose may change the state too; the stretch was then played in full, and only
    // time beyond `to` is left over.
    changedAt = to;
    return ShowPose(clip_timeline::SampleTime(*clip, to));
}

Animator::StepEnd Animator::ShowPose(float sampleTime) {
    const Ref<Animator> self(this);
    const uint64_t serial = play_.serial;
    const AnimationClipPtr clip = play_.clip;
    // By index: a setter may add tracks to the clip.
    for (size_t i = 0; i < clip->tracks().size(); ++i) {
        // The track is held by pointer, so this reference stays good when the list grows during
        // Apply.
        const AnimationTrack& track = *clip->tracks()[i];
        GameObject* target = targets_.Find(gameObject(), track.path());
        if (!target) continue;
        track.Apply(*target, sampleTime);
        // A track can switch off this very object, for example an ActiveTrack with the path "".
        if (!self || !isActiveAndEnabled()) return StepEnd::Halted;
        if (play_.serial != serial) return StepEnd::StateChanged;
    }
    return StepEnd::Reached;
}

}  // namespace vexa
