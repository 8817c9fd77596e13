#pragma once
// A state machine for animators, built in code: states that each play a clip, parameters, and
// transitions between states (or from any state) on parameter conditions and exit times. One
// controller may drive many animators; each animator keeps its own parameter values and state.
//
//   auto c = std::make_shared<AnimatorController>("Volcano");
//   c->AddTrigger("Erupt");
//   c->AddState("Idle", idleClip);
//   c->AddState("Erupt", eruptClip).SetNextState("Idle");
//   c->AddTransition("Idle", "Erupt").WhenTrigger("Erupt");
//
// Transitions are instant (a duration is kept but not blended).
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace vexa {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class ConditionMode {
    If,        // bool true / trigger set
    IfNot,     // bool false
    Greater,   // float or int
    Less,      // float or int
    Equals,    // int
    NotEqual,  // int
};

struct AnimatorCondition {
    ConditionMode mode = ConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

class AnimatorTransition {
public:
    explicit AnimatorTransition(std::string destination) : destination_(std::move(destination)) {}

    const std::string& destination() const { return destination_; }
    const std::vector<AnimatorCondition>& conditions() const { return conditions_; }
    bool hasExitTime() const { return hasExitTime_; }
    float exitTime() const { return exitTime_; }
    float offset() const { return offset_; }
    float duration() const { return duration_; }
    bool canTransitionToSelf() const { return canTransitionToSelf_; }

    // ---- building (each returns the transition so calls chain; all conditions must hold) ----
    AnimatorTransition& When(AnimatorCondition condition);
    AnimatorTransition& WhenTrigger(std::string trigger) { return When({ConditionMode::If, std::move(trigger), 0}); }
    AnimatorTransition& WhenBool(std::string name, bool value) {
        return When({value ? ConditionMode::If : ConditionMode::IfNot, std::move(name), 0});
    }
    AnimatorTransition& WhenGreater(std::string name, float threshold) {
        return When({ConditionMode::Greater, std::move(name), threshold});
    }
    AnimatorTransition& WhenLess(std::string name, float threshold) {
        return When({ConditionMode::Less, std::move(name), threshold});
    }
    AnimatorTransition& WhenEquals(std::string name, int value) {
        return When({ConditionMode::Equals, std::move(name), static_cast<float>(value)});
    }
    AnimatorTransition& WhenNotEqual(std::string name, int value) {
        return When({ConditionMode::NotEqual, std::move(name), static_cast<float>(value)});
    }
    // Waits for the source state's normalised time (1 = the end of its clip's first pass). Below 1 on a
    // looping clip it is reached once per pass. Once past it, the transition goes as soon as the conditions hold.
    AnimatorTransition& ExitTime(float normalizedTime);
    // The destination starts at this normalised time.
    AnimatorTransition& Offset(float normalizedTime);
    // Kept for reading back; transitions are instant.
    AnimatorTransition& Duration(float seconds);
    // Only for transitions from any state: whether the current state may be re-entered by it.
    AnimatorTransition& CanTransitionToSelf(bool allowed);

private:
    std::string destination_;
    std::vector<AnimatorCondition> conditions_;
    bool hasExitTime_ = false;
    float exitTime_ = 1;
    float offset_ = 0;
    float duration_ = 0;
    bool canTransitionToSelf_ = true;
};

class AnimatorState {
public:
    AnimatorState(std::string name, AnimationClipPtr clip, float speed);

    const std::string& name() const { return name_; }
    // Never null: a state made without a clip plays an empty one-second clip.
    const AnimationClipPtr& clip() const { return clip_; }
    bool hasClip() const { return hasClip_; }
    float speed() const { return speed_; }
    // Negative speeds are read as 0 (backwards play is not supported).
    AnimatorState& SetSpeed(float speed);
    // Where to go when the clip's first pass ends (an exit-time transition at 1 with no conditions),
    // tried after the state's own transitions.
    const std::string& nextState() const { return nextState_; }
    AnimatorState& SetNextState(std::string name) {
        nextState_ = std::move(name);
        return *this;
    }

    AnimatorTransition& AddTransition(std::string destination);
    const std::deque<AnimatorTransition>& transitions() const { return transitions_; }

private:
    std::string name_;
    bool hasClip_;
    AnimationClipPtr clip_;
    float speed_ = 1;
    std::string nextState_;
    std::deque<AnimatorTransition> transitions_;
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name = {}) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    // ---- states ----
    // A second state with a name already taken is refused with an error; the first one is returned.
    AnimatorState& AddState(std::string name, AnimationClipPtr clip, float speed = 1);
    AnimatorState* FindState(std::string_view name);
    const AnimatorState* FindState(std::string_view name) const;
    const std::deque<AnimatorState>& states() const { return states_; }
    // The state an animator starts in; the first state added unless set.
    void SetEntryState(std::string name) { entryState_ = std::move(name); }
    const AnimatorState* entryState() const;

    // ---- transitions ----
    // From a state added before (an unknown source is an error and the transition is never taken).
    AnimatorTransition& AddTransition(std::string_view from, std::string destination);
    // Tried before the current state's own transitions.
    AnimatorTransition& AddAnyStateTransition(std::string destination);
    const std::deque<AnimatorTransition>& anyStateTransitions() const { return anyState_; }

    // ---- parameters ----
    // A name already taken is refused with an error.
    void AddFloat(std::string name, float defaultValue = 0);
    void AddInteger(std::string name, int defaultValue = 0);
    void AddBool(std::string name, bool defaultValue = false);
    void AddTrigger(std::string name);
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const AnimatorParameter* FindParameter(std::string_view name) const;

    // Every clip its states play, each once (the way to find a clip's length by name); clipless states add none.
    std::vector<AnimationClipPtr> animationClips() const;

private:
    void AddParameter(AnimatorParameter parameter);

    std::string name_;
    std::deque<AnimatorState> states_;
    std::unordered_map<std::string, size_t> stateIndex_;
    std::string entryState_;
    std::deque<AnimatorTransition> anyState_;
    std::deque<AnimatorTransition> orphans_;  // transitions from unknown states: kept so the caller's chain works
    std::vector<AnimatorParameter> parameters_;
};

using AnimatorControllerPtr = std::shared_ptr<AnimatorController>;

}  // namespace vexa
