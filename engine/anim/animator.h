#pragma once
// Plays a controller's states on this object and its descendants. The AnimatorSystem moves every
// active, enabled animator once a frame after Update (installed on first use if the app did not).
//
// Each frame the animator's time is the frame's delta (scaled, or real with UpdateMode::UnscaledTime)
// times speed(), and each state's time is that times the state's speed. Within a frame:
//  - one transition that takes no time may go first: conditions that hold (and, with an exit time,
//    a state already past it);
//  - then the state plays; an exit time reached part-way through the frame switches state there and
//    the rest of the frame's time plays in the next state (up to kMaxStatesPerStep states a frame);
//  - events fire in time order, each once per pass, with the state's normalised time at the event's
//    moment; parameters set by an event are seen by the next transition check.
// An event handler may destroy the object, deactivate it or change state: a destroyed or deactivated
// animator stops at once; after a state change the events still due from the old state are dropped
// and the rest of the frame plays in the new one.
//
// Disabling the animator or deactivating its object returns it to the entry state with the parameters'
// defaults (poses are not put back), unless keepStateOnDisable is set; it then resumes where it was.
// One layer; transitions do not blend.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_parameters.h"
#include "engine/anim/clip_timeline.h"
#include "engine/anim/track_targets.h"
#include "engine/core/component.h"

namespace vexa {

class AnimatorSystem;

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;  // 1 = end of the first pass; loops count up (2.25 = a quarter into the third)
    float length = 0;          // the clip's length in seconds
    float speed = 1;           // the state's speed
    bool loop = false;
    bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

struct AnimatorClipInfo {
    AnimationClipPtr clip;
    float weight = 1;
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
public:
    static constexpr int kMaxStatesPerStep = 8;

    Animator() = default;
    explicit Animator(AnimatorControllerPtr controller);

    // ---- the controller ----
    const AnimatorControllerPtr& controller() const { return controller_; }
    // Starts over in the new controller's entry state with its parameters' defaults.
    void SetController(AnimatorControllerPtr controller);
    // Plays one clip from its start with a controller of one state named after it.
    void PlayClip(AnimationClipPtr clip);

    // ---- parameters (unknown names and wrong types warn once and do nothing) ----
    void SetTrigger(std::string_view name) { parameters_.SetTrigger(name); }
    void ResetTrigger(std::string_view name) { parameters_.ResetTrigger(name); }
    bool IsTriggerSet(std::string_view name) const { return parameters_.IsTriggerSet(name); }
    void SetBool(std::string_view name, bool value) { parameters_.SetBool(name, value); }
    bool GetBool(std::string_view name) const { return parameters_.GetBool(name); }
    void SetFloat(std::string_view name, float value) { parameters_.SetFloat(name, value); }
    float GetFloat(std::string_view name) const { return parameters_.GetFloat(name); }
    void SetInteger(std::string_view name, int value) { parameters_.SetInteger(name, value); }
    int GetInteger(std::string_view name) const { return parameters_.GetInteger(name); }

    // ---- playing ----
    // Jumps to the state at once (an unknown name warns and changes nothing); its moments at the start
    // time are still due and fire with the next step. Called while disabled or inactive, it is the
    // state the animator comes back in.
    void Play(std::string_view stateName, float normalizedTime = 0);
    bool HasState(std::string_view stateName) const;
    // False with no state, or once a WrapMode::Once clip has played to its end.
    bool isPlaying() const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    // The clip the current state plays (none for a state without a clip).
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo() const;

    // Multiplies the time of every state; 0 freezes. Negative or NaN is read as 0.
    float speed() const { return speed_; }
    void SetSpeed(float speed);
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
    bool keepStateOnDisable() const { return keepStateOnDisable_; }
    void SetKeepStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }

    // Finds the animated objects again and starts over in the entry state with default parameters.
    void Rebind();
    // Moves the animator by `deltaTime` seconds (before speed()); the system calls it once a frame.
    // Does nothing unless active and enabled.
    void Advance(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;
    // {controller, state, normalizedTime, speed, parameters: {name: value}}
    void DumpState(nlohmann::json& out) const override;

private:
    friend class AnimatorSystem;

    struct Playback {
        const AnimatorState* state = nullptr;
        AnimationClipPtr clip;  // the state's clip, kept while it plays
        double position = 0;    // unwrapped seconds into the clip
        bool fresh = true;      // nothing has played yet: moments at `position` itself are still due
        uint64_t serial = 0;    // changes with every state change
    };
    // How a stretch of play ended.
    enum class StepEnd { Reached, StateChanged, Halted };
    struct Candidate {
        const AnimatorTransition* transition = nullptr;  // null: the state's next state
        const AnimatorState* destination = nullptr;
        double at = 0;
    };

    void ResetToDefault();
    void Enter(const AnimatorState& state, float normalizedTime);
    void EnsureState();
    const AnimatorState* Destination(const std::string& name) const;
    bool TakeTransitionNow();
    bool FirstExitInStep(double from, double to, Candidate& out) const;
    void Take(const Candidate& candidate);
    // Fires the events between the positions (when the play is moving) and shows the pose at `to`;
    // `changedAt` gets the moment a handler changed the state.
    StepEnd PlayStretch(double from, double to, bool moving, double& changedAt);
    StepEnd ShowPose(float sampleTime);

    AnimatorControllerPtr controller_;
    AnimatorParameterValues parameters_;
    Playback play_;
    TrackTargets targets_;
    float speed_ = 1;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    bool keepStateOnDisable_ = false;
    bool tracked_ = false;  // in the system's list
    bool warnedEventCap_ = false;
    mutable std::set<std::string, std::less<>> warnedStates_;
};

}  // namespace vexa
