/*
 * Builds and looks up the graph that an Animator plays: named states with clips, transitions
 * between them and parameters with defaults. The setters return the object they changed, so a
 * graph is written as chained calls. Bad input is logged and replaced by something usable instead
 * of stopping the chain: times and speeds become 0, a duplicate state gives back the existing one,
 * and a transition from an unknown state is still a real object. States are found by name through
 * an index into states_, which has to stay in step with that list.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace vexa {

namespace {

float ValidTime(float t, const char* what) {
    // NaN and infinity fail isfinite. There is no upper limit, so an exit time of 2.5, halfway
    // through a loop's third pass, is kept.
    if (std::isfinite(t) && t >= 0) return t;
    Log::Error(std::string("animator transition: ") + what + " " + std::to_string(t) + " read as 0");
    return 0;
}

// Shared by every state made without a clip.
const AnimationClipPtr& EmptyClip() {
    // The length of 1 gives a state without a clip a time scale: at speed 1, normalised time 0.5
    // comes after half a second. A track or event added to this clip would show up in all such
    // states.
    static const AnimationClipPtr clip = std::make_shared<AnimationClip>("", 1.f);
    return clip;
}

}  // namespace

// ---- AnimatorTransition ----

AnimatorTransition& AnimatorTransition::When(AnimatorCondition condition) {
    conditions_.push_back(std::move(condition));
    return *this;
}

AnimatorTransition& AnimatorTransition::ExitTime(float normalizedTime) {
    // Set even when the value is refused, so ExitTime(-1) means an exit time of 0, not a
    // transition without one.
    hasExitTime_ = true;
    exitTime_ = ValidTime(normalizedTime, "exit time");
    return *this;
}

AnimatorTransition& AnimatorTransition::Offset(float normalizedTime) {
    // A fraction of the destination's clip, not seconds: Animator multiplies it by the length, so
    // 0.25 starts a 2 second clip at 0.5.
    offset_ = ValidTime(normalizedTime, "offset");
    return *this;
}

AnimatorTransition& AnimatorTransition::Duration(float seconds) {
    duration_ = ValidTime(seconds, "duration");
    return *this;
}

AnimatorTransition& AnimatorTransition::CanTransitionToSelf(bool allowed) {
    canTransitionToSelf_ = allowed;
    return *this;
}

// ---- AnimatorState ----

AnimatorState::AnimatorState(std::string name, AnimationClipPtr clip, float speed)
    : name_(std::move(name)), hasClip_(clip != nullptr), clip_(clip ? std::move(clip) : EmptyClip()) {
    // Going through SetSpeed applies the same check as later changes, and name_ is already set for
    // its warning.
    SetSpeed(speed);
}

AnimatorState& AnimatorState::SetSpeed(float speed) {
    if (!(speed >= 0) || std::isinf(speed)) {
        Log::Warning("animator state '" + name_ + "': speed " + std::to_string(speed) + " read as 0");
        speed = 0;
    }
    speed_ = speed;
    return *this;
}

AnimatorTransition& AnimatorState::AddTransition(std::string destination) {
    return transitions_.emplace_back(std::move(destination));
}

// ---- AnimatorController ----

AnimatorState& AnimatorController::AddState(std::string name, AnimationClipPtr clip, float speed) {
    // The first state wins: the clip and speed passed here are ignored, and calls chained on the
    // result change the existing state.
    if (AnimatorState* existing = FindState(name)) {
        Log::Error("animator controller '" + name_ + "': a state '" + name + "' already exists");
        return *existing;
    }
    // The size before the append is the new state's index. The map copies the name, so this has to
    // come before the name is moved into the state.
    stateIndex_.emplace(name, states_.size());
    return states_.emplace_back(std::move(name), std::move(clip), speed);
}

AnimatorState* AnimatorController::FindState(std::string_view name) {
    auto it = stateIndex_.find(std::string(name));
    return it == stateIndex_.end() ? nullptr : &states_[it->second];
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    // Casting const away is sound because the other overload only reads.
    return const_cast<AnimatorController*>(this)->FindState(name);
}

const AnimatorState* AnimatorController::entryState() const {
    // Without a named entry state, or with one that does not exist, the first state added is used.
    // Null means there are no states.
    if (!entryState_.empty()) {
        if (const AnimatorState* s = FindState(entryState_)) return s;
        Log::Error("animator controller '" + name_ + "': no entry state '" + entryState_ + "'");
    }
    return states_.empty() ? nullptr : &states_.front();
}

AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string destination) {
    if (AnimatorState* source = FindState(from)) return source->AddTransition(std::move(destination));
    Log::Error("animator controller '" + name_ + "': a transition from unknown state '" + std::string(from) + "'");
    // Kept in a list of its own, so that chained calls such as When or ExitTime have an object to
    // write to.
    return orphans_.emplace_back(std::move(destination));
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string destination) {
    return anyState_.emplace_back(std::move(destination));
}

void AnimatorController::AddParameter(AnimatorParameter parameter) {
    // The first parameter of a name stays, with its type and default, even if the new one has
    // another type.
    if (FindParameter(parameter.name)) {
        Log::Error("animator controller '" + name_ + "': a parameter '" + parameter.name + "' already exists");
        return;
    }
    parameters_.push_back(std::move(parameter));
}

void AnimatorController::AddFloat(std::string name, float defaultValue) {
    // Only the name and type are given here, and the default goes into the field that matches the
    // type.
    AnimatorParameter p{std::move(name), AnimatorParameterType::Float};
    p.defaultFloat = defaultValue;
    AddParameter(std::move(p));
}

void AnimatorController::AddInteger(std::string name, int defaultValue) {
    AnimatorParameter p{std::move(name), AnimatorParameterType::Int};
    p.defaultInt = defaultValue;
    AddParameter(std::move(p));
}

void AnimatorController::AddBool(std::string name, bool defaultValue) {
    AnimatorParameter p{std::move(name), AnimatorParameterType::Bool};
    p.defaultBool = defaultValue;
    AddParameter(std::move(p));
}

void AnimatorController::AddTrigger(std::string name) {
    AddParameter(AnimatorParameter{std::move(name), AnimatorParameterType::Trigger});
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
    for (const auto& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

// Lists each clip once, in the order states first use it. Clips are compared by pointer, so two
// equal clips built separately both appear.
std::vector<AnimationClipPtr> AnimatorController::animationClips() const {
    std::vector<AnimationClipPtr> out;
    for (const auto& s : states_)
        if (s.hasClip() && std::find(out.begin(), out.end(), s.clip()) == out.end()) out.push_back(s.clip());
    return out;
}

}  // namespace vexa
