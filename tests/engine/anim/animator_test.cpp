// The animator's state machine: transitions, parameters, speed, enabling, and reading its state.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/engine/anim/anim_fixture.h"
#include "tests/support/case_names.h"

namespace vexa {
namespace {

using testing::AnimTest;
using testing::MessageLog;

// Runs small state machines through an Animator and checks the current state, its time, the
// sampled position and the parameters. Controllers are assembled from clips whose x position
// equals the clip time, so a test can tell that the right pose was applied as well as the right
// time reported. The usual path is to build a controller, attach it to a new object, set
// parameters, step frames of 0.02 s and read the state back. The parameterised suites reuse the
// same helpers and add a table of cases.
AnimationClipPtr MakeClip(const std::string& name, float length, WrapMode wrap = WrapMode::Once) {
    auto clip = std::make_shared<AnimationClip>(name, length, wrap);
    clip->AnimatePosition("", {{0, {0, 0, 0}}, {length, {length, 0, 0}}});  // x shows the clip time
    return clip;
}

class AnimatorStates : public AnimTest {
protected:
    // Idle (loops, 1 s) → Jump (0.2 s) on the trigger "Jump"; Jump → Idle when it ends.
    AnimatorControllerPtr JumpController() {
        // Idle is added first and no entry state is set, so an animator using this controller
        // starts in Idle.
        auto c = std::make_shared<AnimatorController>("Hopper");
        c->AddTrigger("Jump");
        c->AddState("Idle", MakeClip("IdleClip", 1, WrapMode::Loop));
        c->AddState("Jump", MakeClip("JumpClip", 0.2f)).SetNextState("Idle");
        c->AddTransition("Idle", "Jump").WhenTrigger("Jump");
        return c;
    }
    // Passing the controller to AddComponent makes the entry state current at once, so a test may
    // read it before the first frame, as EntryStateCanBeChosen does.
    Animator& MakeAnimator(AnimatorControllerPtr controller) {
        return GameObject::Create("Actor").AddComponent<Animator>(std::move(controller));
    }
    static std::string StateOf(const Animator& a) { return a.GetCurrentAnimatorStateInfo().name; }
    // The result is a fraction of the clip, not seconds: 0.02 s reads as 0.02 in the 1 s Idle clip
    // but as 0.1 in the 0.2 s Jump clip.
    static float TimeOf(const Animator& a) { return a.GetCurrentAnimatorStateInfo().normalizedTime; }
};

// ---------------------------------------------------------------------------------------------
// Triggers

TEST_F(AnimatorStates, TriggerDrivesItsTransitionAndIsConsumed) {
    auto& animator = MakeAnimator(JumpController());
    Frames(5);
    EXPECT_EQ(StateOf(animator), "Idle");
    animator.SetTrigger("Jump");
    // Setting a trigger moves nothing by itself. It stays set until a step takes a transition that
    // uses it.
    EXPECT_TRUE(animator.IsTriggerSet("Jump"));
    Frames(1);
    EXPECT_EQ(StateOf(animator), "Jump");
    EXPECT_NEAR(TimeOf(animator), 0.1f, 1e-4f);  // the frame already played in the new state
    EXPECT_FALSE(animator.IsTriggerSet("Jump"));
    // One frame of Jump has already played, so nine more complete its 0.2 s and the next state
    // takes over.
    Frames(9);  // the jump's 0.2 s end
    EXPECT_EQ(StateOf(animator), "Idle");
    PlayFor(1);
    EXPECT_EQ(StateOf(animator), "Idle");  // a spent trigger does not jump again
}

TEST_F(AnimatorStates, TriggerWaitsForATransitionThatUsesItAndResetCancelsIt) {
    auto& animator = MakeAnimator(JumpController());
    animator.SetTrigger("Jump");
    Frames(2);
    ASSERT_EQ(StateOf(animator), "Jump");
    animator.SetTrigger("Jump");  // nothing leaves Jump on it: it stays set
    // Jump is 0.04 s in, so it ends after eight of these frames. Idle is entered and left again
    // through the waiting trigger, and the ninth frame is in Jump once more.
    Frames(9);
    EXPECT_EQ(StateOf(animator), "Jump");  // back to Idle at the end, and straight out again
    EXPECT_FALSE(animator.IsTriggerSet("Jump"));

    // The second jump has less than 0.2 s left, so 0.4 s surely brings it back to Idle for the
    // reset check.
    PlayFor(0.4);
    ASSERT_EQ(StateOf(animator), "Idle");
    animator.SetTrigger("Jump");
    // Both calls come before any frame, so no step ever sees the trigger set.
    animator.ResetTrigger("Jump");
    Frames(3);
    EXPECT_EQ(StateOf(animator), "Idle");
}

// ---------------------------------------------------------------------------------------------
// Conditions

struct ConditionCase {
    const char* name;
    // These three run in order: declare the parameters, put conditions on the transition, then
    // change values once the animator is running.
    std::function<void(AnimatorController&)> addParameters;
    std::function<void(AnimatorTransition&)> condition;
    std::function<void(Animator&)> set;
    // Whether the door is expected to be Open after the change; otherwise it must still be Closed.
    bool moves;
};
// GoogleTest finds this by its name and signature and prints the case name in failures instead of
// raw bytes.
void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.name; }

// AnimatorStates is already a test fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AnimatorConditions : public AnimatorStates, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(AnimatorConditions, MoveOnlyWhenEveryConditionHolds) {
    const ConditionCase& c = GetParam();
    auto controller = std::make_shared<AnimatorController>("Door");
    c.addParameters(*controller);
    controller->AddState("Closed", MakeClip("Closed", 1, WrapMode::Loop));
    controller->AddState("Open", MakeClip("Open", 1, WrapMode::Loop));
    c.condition(controller->AddTransition("Closed", "Open"));
    auto& animator = MakeAnimator(controller);
    Frames(2);
    // No case may move on its default values, or the later check would prove nothing. That is why
    // BoolFalse starts with locked true, FloatLess starts at 1 and IntNotEqual starts at 3.
    ASSERT_EQ(StateOf(animator), "Closed");
    c.set(animator);
    Frames(2);
    EXPECT_EQ(StateOf(animator), c.moves ? "Open" : "Closed");
}

// Most conditions are paired with a near miss, such as 0.6 and exactly 0.5 against a limit of 0.5.
// A condition on a parameter of another type, or on an undeclared one, fails rather than reading a
// default: ghost is compared with false and still does not hold. The last lambda turns each case's
// name into the test's name, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AnimatorConditions,
    ::testing::Values(
        ConditionCase{"BoolTrue", [](auto& c) { c.AddBool("open"); }, [](auto& t) { t.WhenBool("open", true); },
                      [](Animator& a) { a.SetBool("open", true); }, true},
        ConditionCase{"BoolTrueWhileFalse", [](auto& c) { c.AddBool("open"); }, [](auto& t) { t.WhenBool("open", true); },
                      [](Animator& a) { a.SetBool("open", false); }, false},
        ConditionCase{"BoolFalse", [](auto& c) { c.AddBool("locked", true); }, [](auto& t) { t.WhenBool("locked", false); },
                      [](Animator& a) { a.SetBool("locked", false); }, true},
        ConditionCase{"FloatGreater", [](auto& c) { c.AddFloat("push"); }, [](auto& t) { t.WhenGreater("push", 0.5f); },
                      [](Animator& a) { a.SetFloat("push", 0.6f); }, true},
        ConditionCase{"FloatGreaterIsStrict", [](auto& c) { c.AddFloat("push"); }, [](auto& t) { t.WhenGreater("push", 0.5f); },
                      [](Animator& a) { a.SetFloat("push", 0.5f); }, false},
        ConditionCase{"FloatLess", [](auto& c) { c.AddFloat("push", 1); }, [](auto& t) { t.WhenLess("push", 0.5f); },
                      [](Animator& a) { a.SetFloat("push", 0.4f); }, true},
        ConditionCase{"IntEquals", [](auto& c) { c.AddInteger("key"); }, [](auto& t) { t.WhenEquals("key", 3); },
                      [](Animator& a) { a.SetInteger("key", 3); }, true},
        ConditionCase{"IntEqualsOther", [](auto& c) { c.AddInteger("key"); }, [](auto& t) { t.WhenEquals("key", 3); },
                      [](Animator& a) { a.SetInteger("key", 2); }, false},
        ConditionCase{"IntNotEqual", [](auto& c) { c.AddInteger("key", 3); }, [](auto& t) { t.WhenNotEqual("key", 3); },
                      [](Animator& a) { a.SetInteger("key", 4); }, true},
        ConditionCase{"AllMustHold",
                      [](auto& c) {
                          // Only knock is set later. unlocked keeps its default of false, so a
                          // trigger alone must not be enough.
                          c.AddBool("unlocked");
                          c.AddTrigger("knock");
                      },
                      [](auto& t) { t.WhenBool("unlocked", true).WhenTrigger("knock"); },
                      [](Animator& a) { a.SetTrigger("knock"); }, false},
        ConditionCase{"WrongTypeNeverHolds", [](auto& c) { c.AddFloat("open"); }, [](auto& t) { t.WhenBool("open", true); },
                      [](Animator& a) { a.SetFloat("open", 1); }, false},
        ConditionCase{"UnknownParameterNeverHolds", [](auto&) {}, [](auto& t) { t.WhenBool("ghost", false); },
                      [](Animator&) {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorStates, BoolConditionsSwitchBothWays) {
    auto c = std::make_shared<AnimatorController>("Lid");
    c->AddBool("open");
    c->AddState("Closed", MakeClip("Closed", 1, WrapMode::Loop));
    c->AddState("Open", MakeClip("Open", 1, WrapMode::Loop));
    c->AddTransition("Closed", "Open").WhenBool("open", true);
    c->AddTransition("Open", "Closed").WhenBool("open", false);
    auto& animator = MakeAnimator(c);
    // The third pass opens the lid again, showing that a transition can be taken repeatedly and
    // that a bool, unlike a trigger, is not used up.
    for (bool open : {true, false, true}) {
        animator.SetBool("open", open);
        Frames(2);
        EXPECT_EQ(StateOf(animator), open ? "Open" : "Closed");
        EXPECT_EQ(animator.GetBool("open"), open);
    }
}

TEST_F(AnimatorStates, ParameterMistakesWarnOncePerName) {
    auto& animator = MakeAnimator(JumpController());
    animator.SetFloat("Missing", 1);
    // With the read below this makes three uses of the missing name, and together they may log one
    // warning only.
    animator.SetFloat("Missing", 2);
    EXPECT_EQ(animator.GetFloat("Missing"), 0.f);
    // A write of the wrong type is refused and leaves the trigger unset, so it cannot start a
    // jump.
    animator.SetBool("Jump", true);  // a trigger, not a bool
    EXPECT_FALSE(animator.IsTriggerSet("Jump"));
    EXPECT_EQ(Log::Count("'Missing' does not exist"), 1u);
    EXPECT_TRUE(Log::Contains("'Jump' is a trigger, not a bool", LogLevel::Warning));
}

// ---------------------------------------------------------------------------------------------
// Exit times

TEST_F(AnimatorStates, NextStateFollowsTheEndAndTheRestOfTheFramePlaysThere) {
    auto c = std::make_shared<AnimatorController>("Chain");
    c->AddState("Intro", MakeClip("Intro", 0.1f)).SetNextState("Main");
    c->AddState("Main", MakeClip("Main", 1));
    auto& animator = MakeAnimator(c);
    // Two frames of 0.06 s add up to 0.12 s: Intro takes 0.1 s and Main receives the remaining
    // 0.02 s.
    Step(1, 0.06);
    EXPECT_EQ(StateOf(animator), "Intro");
    Step(1, 0.06);  // Intro ends 0.04 s into the frame
    EXPECT_EQ(StateOf(animator), "Main");
    EXPECT_NEAR(TimeOf(animator), 0.02f, 1e-4f);
    // Held at its end, Intro would leave x at 0.1, so 0.02 shows that the pose applied last came
    // from Main.
    EXPECT_NEAR(animator.transform().localPosition().x, 0.02f, 1e-4f);
}

TEST_F(AnimatorStates, ExitTimeWaitsForItsMomentThenTheConditionDecides) {
    auto c = std::make_shared<AnimatorController>("Waver");
    c->AddTrigger("Wave");
    c->AddState("Idle", MakeClip("Idle", 1, WrapMode::Loop));
    c->AddState("Wave", MakeClip("Wave", 1));
    // The exit time is a fraction of the clip; with a 1 s clip, 0.5 is also 0.5 s. The transition
    // needs both that moment and the trigger.
    c->AddTransition("Idle", "Wave").ExitTime(0.5f).WhenTrigger("Wave");
    auto& animator = MakeAnimator(c);
    Frames(5);
    // The trigger is set at 0.1 s, long before the exit moment, and must survive unused until
    // then.
    animator.SetTrigger("Wave");
    Frames(19);  // 0.48 s
    EXPECT_EQ(StateOf(animator), "Idle");
    Frames(1);  // 0.5 s: the exit moment
    EXPECT_EQ(StateOf(animator), "Wave");
    EXPECT_FALSE(animator.IsTriggerSet("Wave"));
}

TEST_F(AnimatorStates, PastItsExitTimeAHeldStateGoesAsSoonAsTheConditionHolds) {
    auto c = std::make_shared<AnimatorController>("Pose");
    c->AddTrigger("Next");
    c->AddState("Pose", MakeClip("Pose", 0.2f));
    c->AddState("After", MakeClip("After", 1));
    // An exit time of 1 is the end of the clip. Since Pose does not loop, that moment passes once,
    // and the condition must still be tested on later frames.
    c->AddTransition("Pose", "After").ExitTime(1).WhenTrigger("Next");
    auto& animator = MakeAnimator(c);
    PlayFor(1);  // long past the end, held
    EXPECT_EQ(StateOf(animator), "Pose");
    // A finished Once clip counts as not playing, yet the animator goes on checking transitions,
    // as the next frame shows.
    EXPECT_FALSE(animator.isPlaying());
    animator.SetTrigger("Next");
    Frames(1);
    EXPECT_EQ(StateOf(animator), "After");
    EXPECT_TRUE(animator.isPlaying());
}

TEST_F(AnimatorStates, AnyStateTransitionReentersOnlyWhenAllowed) {
    for (bool toSelf : {false, true}) {
        auto c = std::make_shared<AnimatorController>("Hurtable");
        c->AddBool("hurt");
        c->AddState("Walk", MakeClip("Walk", 1, WrapMode::Loop));
        c->AddState("Hurt", MakeClip("Hurt", 1));
        // The transition applies from every state, so Hurt itself is a possible source unless
        // re-entry is forbidden.
        c->AddAnyStateTransition("Hurt").WhenBool("hurt", true).CanTransitionToSelf(toSelf);
        auto& animator = MakeAnimator(c);
        // A bool is not consumed, so the condition holds on all five frames. Without re-entry they
        // add up to 0.1; with it, each frame starts again and ends at 0.02.
        animator.SetBool("hurt", true);
        Frames(5);
        EXPECT_EQ(StateOf(animator), "Hurt");
        // Re-entered every frame, each time playing one frame; else it plays on.
        EXPECT_NEAR(TimeOf(animator), toSelf ? 0.02f : 0.1f, 1e-4f) << "toSelf=" << toSelf;
    }
}

// ---------------------------------------------------------------------------------------------
// Speed

struct SpeedCase {
    // The expected time is the 0.2 s played multiplied by both speeds, for example 0.2 x 2 x 2 =
    // 0.8.
    float animatorSpeed, stateSpeed, expectedTime;
};
void PrintTo(const SpeedCase& c, std::ostream* os) { *os << "animator x" << c.animatorSpeed << ", state x" << c.stateSpeed; }

class AnimatorSpeed : public AnimatorStates, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(AnimatorSpeed, ScalesEveryStatesTime) {
    const SpeedCase& c = GetParam();
    auto controller = std::make_shared<AnimatorController>("Runner");
    controller->AddState("Run", MakeClip("Run", 1, WrapMode::Loop), c.stateSpeed);
    auto& animator = MakeAnimator(controller);
    animator.SetSpeed(c.animatorSpeed);
    PlayFor(0.2);
    EXPECT_NEAR(TimeOf(animator), c.expectedTime, 1e-4f);
    // In a 1 s clip the normalized time, the seconds and x are the same number, so one expected
    // value checks both the clock and the pose.
    EXPECT_NEAR(animator.transform().localPosition().x, c.expectedTime, 1e-4f);
}

// The largest product is 0.8, below the clip's length, so looping does not affect any case. A zero
// on either side stops the time.
INSTANTIATE_TEST_SUITE_P(Multipliers, AnimatorSpeed,
                         ::testing::Values(SpeedCase{0, 1, 0}, SpeedCase{0.5f, 1, 0.1f}, SpeedCase{1, 1, 0.2f},
                                           SpeedCase{2, 1, 0.4f}, SpeedCase{1, 2, 0.4f}, SpeedCase{2, 2, 0.8f},
                                           SpeedCase{1, 0, 0}),
                         [](const auto& info) {
                             // Test names cannot contain a dot, as in 0.5, so the numbers go
                             // through NumberName. Both are needed, since 1 with 2 and 2 with 1
                             // are separate cases.
                             return "Animator" + testing::NumberName(info.param.animatorSpeed) + "State" + testing::NumberName(info.param.stateSpeed);
                         });

TEST_F(AnimatorStates, SpeedZeroFreezesEventsAndTransitionsToo) {
    auto& animator = MakeAnimator(JumpController());
    auto& log = animator.gameObject().AddComponent<MessageLog>();
    log.Listen("Hi");
    auto clip = animator.controller()->FindState("Idle")->clip();
    // The clip is shared with the controller, so the event is added to the one being played. At
    // time 0 it would fire on the first step that moves, which makes it a sensitive check for a
    // frozen animator.
    clip->AddEvent(0, "Hi");
    animator.SetSpeed(0);
    animator.SetTrigger("Jump");
    PlayFor(0.5);
    EXPECT_EQ(StateOf(animator), "Idle");
    EXPECT_TRUE(log.calls.empty());
    animator.SetSpeed(1);
    // The trigger was kept during the freeze, so the first moving frame takes the transition.
    Frames(1);
    EXPECT_EQ(StateOf(animator), "Jump");
}

TEST_F(AnimatorStates, UnscaledTimeKeepsPlayingWhileTheGameIsPaused) {
    auto c = std::make_shared<AnimatorController>("Menu");
    c->AddState("Pulse", MakeClip("Pulse", 1, WrapMode::Loop));
    // Both animators share one controller but keep their own playback time, so the update mode is
    // the only difference between them.
    auto& scaled = MakeAnimator(c);
    auto& unscaled = MakeAnimator(c);
    unscaled.SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    // Stops scaled time only; frames keep running, and PlayFor still supplies 0.2 s of unscaled
    // time.
    engine().time().timeScale = 0;
    PlayFor(0.2);
    EXPECT_NEAR(TimeOf(scaled), 0.f, 1e-6f);
    EXPECT_NEAR(TimeOf(unscaled), 0.2f, 1e-4f);
}

// ---------------------------------------------------------------------------------------------
// Enabled and active

enum class Pause { DisableAnimator, DeactivateObject, DeactivateParent };

struct PauseCase {
    const char* name;
    Pause how;
    // Selects the expected result: resume at the old time with the old parameters, or start over
    // with defaults.
    bool keepState;
};
void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

class AnimatorPausing : public AnimatorStates, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(AnimatorPausing, DoesNotAdvanceWhileOffAndThenStartsOverOrResumes) {
    const PauseCase& c = GetParam();
    auto controller = std::make_shared<AnimatorController>("Blinker");
    controller->AddInteger("mood");
    controller->AddState("Blink", MakeClip("Blink", 1, WrapMode::Loop));
    auto& parent = GameObject::Create("Parent");
    // The object is a child so that DeactivateParent can switch it off without touching its own
    // active flag.
    auto& go = GameObject::Create("Eye", &parent.transform());
    auto& animator = go.AddComponent<Animator>(controller);
    animator.SetKeepStateOnDisable(c.keepState);
    // Any value other than the default 0 would do; it lets the last check tell kept parameters
    // from reset ones.
    animator.SetInteger("mood", 4);
    PlayFor(0.1);
    auto setOn = [&](bool on) {
        switch (c.how) {
            case Pause::DisableAnimator: animator.SetEnabled(on); break;
            case Pause::DeactivateObject: go.SetActive(on); break;
            case Pause::DeactivateParent: parent.SetActive(on); break;
        }
    };
    setOn(false);
    // Read after switching off, so whatever that step does to the position is not mistaken for
    // movement during the pause.
    const float xWhileOff = go.transform().localPosition().x;
    PlayFor(0.5);
    EXPECT_EQ(go.transform().localPosition().x, xWhileOff);
    setOn(true);
    Frames(1);
    // Kept state continues from 0.1 s and one frame makes 0.12; a restart has only that frame,
    // 0.02. The 0.5 s spent off counts in neither.
    EXPECT_NEAR(TimeOf(animator), c.keepState ? 0.12f : 0.02f, 1e-4f);
    EXPECT_EQ(animator.GetInteger("mood"), c.keepState ? 4 : 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, AnimatorPausing,
                         ::testing::Values(PauseCase{"Disabled", Pause::DisableAnimator, false},
                                           PauseCase{"DisabledKeepingState", Pause::DisableAnimator, true},
                                           PauseCase{"Deactivated", Pause::DeactivateObject, false},
                                           PauseCase{"DeactivatedKeepingState", Pause::DeactivateObject, true},
                                           PauseCase{"ParentDeactivated", Pause::DeactivateParent, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Playing and reading

TEST_F(AnimatorStates, PlayJumpsToAStateAndAnUnknownNameChangesNothing) {
    auto& animator = MakeAnimator(JumpController());
    Frames(3);
    // The second argument is the normalized start time. Play takes effect at once, so the state
    // and time are checked without running a frame.
    animator.Play("Jump", 0.5f);
    EXPECT_EQ(StateOf(animator), "Jump");
    EXPECT_NEAR(TimeOf(animator), 0.5f, 1e-6f);
    // An unknown name logs a warning and leaves the current state in place, so a misspelt call
    // does not stop the animation.
    animator.Play("Nope");
    EXPECT_EQ(StateOf(animator), "Jump");
    EXPECT_TRUE(Log::Contains("no state 'Nope'", LogLevel::Warning));
    EXPECT_FALSE(animator.HasState("Nope"));
    EXPECT_TRUE(animator.HasState("Idle"));
}

TEST_F(AnimatorStates, PlayWhileInactiveIsWhereItComesBack) {
    auto& animator = MakeAnimator(JumpController());
    PlayFor(0.1);
    animator.gameObject().SetActive(false);
    // Going inactive resets the animator by default, so Play must come after it. The chosen state
    // then has to survive the reactivation instead of being replaced by the entry state.
    animator.Play("Jump", 0.5f);
    animator.gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(StateOf(animator), "Jump");
    // One frame is 0.02 / 0.2 = 0.1 of the Jump clip, added to the start at 0.5.
    EXPECT_NEAR(TimeOf(animator), 0.6f, 1e-4f);
}

TEST_F(AnimatorStates, ACycleOfInstantStatesIsBoundedEachFrame) {
    auto c = std::make_shared<AnimatorController>("Ping");
    // A clip of zero length ends as soon as it is entered and uses up no time. A and B would hand
    // the frame back and forth forever without a limit.
    auto ping = std::make_shared<AnimationClip>("Ping", 0.f);
    // Each entry fires one event, so the number of calls equals the number of states entered.
    ping->AddEvent(0, "Ping");
    c->AddState("A", ping).SetNextState("B");
    c->AddState("B", ping).SetNextState("A");
    auto& animator = MakeAnimator(c);
    auto& log = animator.gameObject().AddComponent<MessageLog>();
    log.Listen("Ping");
    Frames(1);
    EXPECT_EQ(log.calls.size(), static_cast<size_t>(Animator::kMaxStatesPerStep));
    Frames(1);
    // The limit applies to each frame separately: the second frame enters the same number again
    // and the cycle is not stopped for good.
    EXPECT_EQ(log.calls.size(), static_cast<size_t>(2 * Animator::kMaxStatesPerStep));
}

TEST_F(AnimatorStates, EntryStateCanBeChosen) {
    auto c = JumpController();
    c->SetEntryState("Jump");
    auto& animator = MakeAnimator(c);
    EXPECT_EQ(StateOf(animator), "Jump");
}

TEST_F(AnimatorStates, ClipLengthFoundByNameThroughTheClipInfo) {
    auto c = std::make_shared<AnimatorController>("Volcano");
    c->AddState("Erupt", MakeClip("Volcano_Erupt", 2.5f));
    // A state may have no clip. It can still be played, and then reports an empty clip list.
    c->AddState("Nothing", nullptr);
    auto& animator = MakeAnimator(c);
    // No clip has a negative length, so -1 remaining here means the name was not found. The lookup
    // uses the clip's name, which differs from the state's name, Erupt.
    float length = -1;
    for (const AnimatorClipInfo& info : animator.GetCurrentAnimatorClipInfo())
        if (info.clip->name() == "Volcano_Erupt") length = info.clip->length();
    EXPECT_EQ(length, 2.5f);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().length, 2.5f);
    ASSERT_EQ(c->animationClips().size(), 1u);  // a state without a clip adds none
    animator.Play("Nothing");
    EXPECT_TRUE(animator.GetCurrentAnimatorClipInfo().empty());
}

TEST_F(AnimatorStates, PlayClipIsASimplePlayerThatFinishesOnceClips) {
    struct Case {
        WrapMode wrap;
        // After 0.3 s in total the 0.2 s clip is over. Only Once counts as finished; ClampForever
        // holds the last pose but still reports that it is playing.
        bool playingAfterEnd;
    } cases[] = {{WrapMode::Once, false}, {WrapMode::ClampForever, true}, {WrapMode::Loop, true}};
    for (const Case& c : cases) {
        auto& animator = GameObject::Create("Player").AddComponent<Animator>();
        animator.PlayClip(MakeClip("Shake", 0.2f, c.wrap));
        EXPECT_TRUE(animator.isPlaying());
        PlayFor(0.1);
        EXPECT_TRUE(animator.isPlaying());
        PlayFor(0.2);
        EXPECT_EQ(animator.isPlaying(), c.playingAfterEnd) << static_cast<int>(c.wrap);
        // PlayClip makes a state named after the clip, and a finished clip remains the current
        // state.
        EXPECT_EQ(StateOf(animator), "Shake");
    }
}

TEST_F(AnimatorStates, WorksWithoutInstallingTheSystemAndInstallOnlyOnce) {
    EXPECT_EQ(AnimatorSystem::Find(), nullptr);
    // Adding the first animator creates the system, so a game need not install it beforehand.
    auto& animator = MakeAnimator(JumpController());
    AnimatorSystem* system = AnimatorSystem::Find();
    ASSERT_NE(system, nullptr);
    // Installing again returns the existing system. A second one would step the animator twice per
    // frame and give 0.4 below instead of 0.2.
    EXPECT_EQ(&AnimatorSystem::Install(engine()), system);
    PlayFor(0.2);
    EXPECT_NEAR(TimeOf(animator), 0.2f, 1e-4f);  // moved once a frame, not twice
}

TEST_F(AnimatorStates, AdvanceMovesItByHandAndRebindStartsOver) {
    auto& animator = MakeAnimator(JumpController());
    animator.SetTrigger("Jump");
    // Advance does a complete step without an engine frame: it takes the trigger's transition and
    // then plays 0.05 s of the 0.2 s Jump clip, which is 0.25.
    animator.Advance(0.05f);
    EXPECT_EQ(StateOf(animator), "Jump");
    EXPECT_NEAR(TimeOf(animator), 0.25f, 1e-5f);
    // Set again so that Rebind has a pending trigger to clear as well as a state and a time to
    // reset.
    animator.SetTrigger("Jump");
    animator.Rebind();
    EXPECT_EQ(StateOf(animator), "Idle");
    EXPECT_EQ(TimeOf(animator), 0.f);
    EXPECT_FALSE(animator.IsTriggerSet("Jump"));
}

TEST_F(AnimatorStates, DumpStateShowsStateTimeSpeedAndParameters) {
    auto c = JumpController();
    c->AddFloat("push", 0.25f);
    c->AddInteger("lives", 3);
    c->AddBool("happy", true);
    auto& animator = MakeAnimator(c);
    animator.SetSpeed(2);
    // At double speed 0.1 s becomes 0.2 of the 1 s Idle clip, which tells the dumped time apart
    // from plain elapsed time.
    PlayFor(0.1);
    // Set after the last frame, so no step consumes it and the dump shows it as true while the
    // state is still Idle.
    animator.SetTrigger("Jump");
    nlohmann::json out;
    animator.DumpState(out);
    EXPECT_EQ(out["controller"], "Hopper");
    EXPECT_EQ(out["state"], "Idle");
    EXPECT_NEAR(out["normalizedTime"].get<float>(), 0.2f, 1e-4f);
    EXPECT_EQ(out["speed"], 2.f);
    // A list of name and value pairs becomes a JSON object, so the comparison ignores order but
    // requires exactly these four parameters with their own types of value.
    EXPECT_EQ(out["parameters"], nlohmann::json({{"Jump", true}, {"push", 0.25f}, {"lives", 3}, {"happy", true}}));
}

}  // namespace
}  // namespace vexa
