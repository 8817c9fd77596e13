// Animation events: when they fire, how often, and handlers that destroy, hide or redirect the animator.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/anim/anim_fixture.h"

namespace vexa {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::AnimTest;
using testing::MessageLog;

// Plays short clips whose events name operations on the same object, then checks which handlers
// ran, in what order and at what clip time. A test builds an object, registers its handlers,
// starts the clip and steps the engine; MessageLog appends each call to calls, which the
// assertions read. Frames counts fixed frames of 0.02 s, PlayFor counts seconds, and Step runs
// frames of a chosen length, so one long frame can pass several events. Handlers are bound before
// the first step because an event without a receiver only logs a warning.
class AnimatorEvents : public AnimTest {
protected:
    GameObject& MakeObject(const std::string& name = "Volcano") { return GameObject::Create(name); }
};

TEST_F(AnimatorEvents, TurningPointCallsTheBoundOperationExactlyOnce) {
    auto& volcano = MakeObject();
    int changes = 0;
    struct VolcanoLook : Component {
        // A local class cannot use the test's local variables, so the counter comes in by pointer.
        // The handler reads that pointer through this only when called, so setting it after
        // AddComponent returns is early enough.
        int* changes = nullptr;
        void Awake() override { BindMessage("ChangeVolcanTexture", [this] { ++*changes; }); }
    };
    volcano.AddComponent<VolcanoLook>().changes = &changes;
    auto clip = std::make_shared<AnimationClip>("Erupt", 1.f);
    // The event sits on the same key time as the peak, so the count and the height can be checked
    // on one frame.
    clip->AnimatePosition("", {{0, {0, 0, 0}}, {0.5f, {0, 3, 0}}, {1, {0, 0, 0}}}).AddEvent(0.5f, "ChangeVolcanTexture");
    volcano.AddComponent<Animator>().PlayClip(clip);

    Frames(24);  // 0.48 s: still rising
    EXPECT_EQ(changes, 0);
    Frames(1);  // 0.50 s: the top
    EXPECT_EQ(changes, 1);
    EXPECT_NEAR(volcano.transform().localPosition().y, 3.f, 1e-3f);
    // Two seconds run well past the 1 s clip, so a second firing on the way down or while held
    // would show in the count.
    PlayFor(2);  // down, then held at the end
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(Log::Contains("has no operation", LogLevel::Warning));
}

TEST_F(AnimatorEvents, StartAndEndEventsFireOnceEachWithTheirArguments) {
    auto& go = MakeObject();
    auto& log = go.AddComponent<MessageLog>();
    log.Listen("Begin").Listen("Middle").Listen("Finish");
    auto clip = std::make_shared<AnimationClip>("Once", 0.4f);
    // The times cover both edges of the clip, 0 and the exact length, and the arguments cover an
    // int, a string and a float, which the log writes in brackets after the name.
    clip->AddEvent(0, "Begin", 7).AddEvent(0.2f, "Middle", std::string("half")).AddEvent(0.4f, "Finish", 1.5f);
    go.AddComponent<Animator>().PlayClip(clip);

    // The first frame covers 0 to 0.02 s and must include its own starting point, or an event at 0
    // would be lost.
    Frames(1);
    EXPECT_THAT(log.calls, ElementsAre("Begin(7)"));
    Frames(19);  // 0.4 s: the exact end
    EXPECT_THAT(log.calls, ElementsAre("Begin(7)", "Middle(half)", "Finish(1.500000)"));
    PlayFor(1);
    EXPECT_EQ(log.calls.size(), 3u);
}

TEST_F(AnimatorEvents, LoopingClipFiresEveryLoopEndBeforeTheNextStart) {
    auto& go = MakeObject();
    auto& log = go.AddComponent<MessageLog>();
    log.Listen("S").Listen("M").Listen("E");
    auto clip = std::make_shared<AnimationClip>("Spin", 0.5f, WrapMode::Loop);
    clip->AddEvent(0, "S").AddEvent(0.25f, "M").AddEvent(0.5f, "E");
    go.AddComponent<Animator>().PlayClip(clip);

    // Expected times are S 0, M 0.25, E 0.5, S 0.5, M 0.75, E 1.0, S 1.0. Where E and S share a
    // moment, the end of the old pass comes first.
    PlayFor(1.0);  // two passes, ending exactly where the third begins
    EXPECT_THAT(log.calls, ElementsAre("S", "M", "E", "S", "M", "E", "S"));
    // Brings the third pass to 0.24 s, one frame short of M at 0.25, so the count must not change.
    PlayFor(0.24);
    EXPECT_EQ(log.calls.size(), 7u);
}

TEST_F(AnimatorEvents, ABigStepFiresEveryPassedEventInOrder) {
    auto& go = MakeObject();
    auto& log = go.AddComponent<MessageLog>();
    log.Listen("a").Listen("b");
    auto clip = std::make_shared<AnimationClip>("Tick", 0.1f, WrapMode::Loop);
    clip->AddEvent(0, "a").AddEvent(0.05f, "b");
    go.AddComponent<Animator>().PlayClip(clip);

    // In 0.23 s the 0.1 s clip passes a at 0, b at 0.05, a at 0.1, b at 0.15 and a at 0.2; the
    // next b would be at 0.25.
    Step(1, 0.23);  // one long frame
    EXPECT_THAT(log.calls, ElementsAre("a", "b", "a", "b", "a"));
}

TEST_F(AnimatorEvents, HandlersSeeTheNormalizedTimeOfTheirEvent) {
    auto& go = MakeObject();
    auto& animator = go.AddComponent<Animator>();
    std::vector<float> seen;
    go.AddComponent<MessageLog>().Listen("Mark", [&] { seen.push_back(animator.GetCurrentAnimatorStateInfo().normalizedTime); });
    auto clip = std::make_shared<AnimationClip>("Marks", 1.f);
    clip->AddEvent(0.25f, "Mark").AddEvent(0.75f, "Mark");
    animator.PlayClip(clip);
    // The steps end at 0.3, 0.6 and 0.9. A handler that saw the frame's end instead of its event's
    // moment would record 0.3 and 0.9, not 0.25 and 0.75.
    Step(1, 0.3);
    Step(1, 0.3);
    Step(1, 0.3);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0], 0.25f, 1e-4f);
    EXPECT_NEAR(seen[1], 0.75f, 1e-4f);
}

TEST_F(AnimatorEvents, DestroyingItsOwnObjectFromAnEventIsSafe) {
    auto& go = MakeObject();
    Ref<GameObject> ref(go);
    auto& log = go.AddComponent<MessageLog>();
    log.Listen("Die", [&go] { Destroy(&go); }).Listen("SameFrame").Listen("Later");
    auto clip = std::make_shared<AnimationClip>("Doom", 1.f);
    clip->AddEvent(0.1f, "Die").AddEvent(0.1f, "SameFrame").AddEvent(0.5f, "Later");
    go.AddComponent<Animator>().PlayClip(clip);
    // The log belongs to the object being destroyed, so its calls must be copied out while it
    // still exists. The Spy below does that in LateUpdate.
    const std::vector<std::string>* calls = &log.calls;

    PlayFor(0.08);
    EXPECT_THAT(*calls, IsEmpty());
    // The destroy waits for the end of the frame, so the rest of that frame's events still fire once.
    std::vector<std::string> seenBeforeEnd;
    struct Spy : Component {
        std::vector<std::string>* out = nullptr;
        const std::vector<std::string>* calls = nullptr;
        void LateUpdate() override {
            // Keeps the first non-empty copy, which is the one from the frame in which Die fires.
            // The target vector lives in the test and outlasts the Spy.
            if (out->empty()) *out = *calls;
        }
    };
    auto& spy = go.AddComponent<Spy>();
    spy.out = &seenBeforeEnd;
    spy.calls = calls;
    // Four frames have run; the fifth reaches 0.1 s and fires both events.
    Frames(2);
    EXPECT_THAT(seenBeforeEnd, ElementsAre("Die", "SameFrame"));
    EXPECT_FALSE(ref);
    PlayFor(1);  // nothing left to animate or call
    EXPECT_TRUE(AnimatorSystem::Find() && AnimatorSystem::Find()->trackedCount() == 0);
}

TEST_F(AnimatorEvents, DeactivatingFromAnEventStopsAtOnceAndReactivationStartsOver) {
    auto& go = MakeObject();
    auto& log = go.AddComponent<MessageLog>();
    // Hide and AfterHide share the time 0.2. Unlike a destroy, deactivating takes effect
    // immediately, so even an event at the same moment is dropped.
    log.Listen("Start").Listen("Hide", [&go] { go.SetActive(false); }).Listen("AfterHide");
    auto clip = std::make_shared<AnimationClip>("Blink", 1.f);
    clip->AddEvent(0, "Start").AddEvent(0.2f, "Hide").AddEvent(0.2f, "AfterHide");
    auto& animator = go.AddComponent<Animator>();
    animator.PlayClip(clip);

    PlayFor(0.5);
    EXPECT_THAT(log.calls, ElementsAre("Start", "Hide"));
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.f);  // back at the entry state's start
    log.calls.clear();
    go.SetActive(true);
    // Starting over from 0, 0.2 s is just enough to reach Hide again, which switches the object
    // off a second time.
    PlayFor(0.2);
    EXPECT_THAT(log.calls, ElementsAre("Start", "Hide"));
}

TEST_F(AnimatorEvents, ChangingStateFromAnEventDropsTheOldStatesRemainingEvents) {
    auto& go = MakeObject();
    auto& animator = go.AddComponent<Animator>();
    auto& log = go.AddComponent<MessageLog>();
    log.Listen("Switch", [&animator] { animator.Play("B"); }).Listen("LaterInA").Listen("StartB").Listen("EndB");
    auto a = std::make_shared<AnimationClip>("A", 1.f);
    a->AddEvent(0.1f, "Switch").AddEvent(0.15f, "LaterInA");
    auto b = std::make_shared<AnimationClip>("B", 1.f);
    // EndB lies exactly where the frame's leftover 0.1 s ends, so it proves that B received all of
    // that time.
    b->AddEvent(0, "StartB").AddEvent(0.1f, "EndB");
    auto controller = std::make_shared<AnimatorController>("Switcher");
    controller->AddState("A", a);
    controller->AddState("B", b);
    animator.SetController(controller);

    Step(1, 0.2);  // A: 0.1 switches; the frame's last 0.1 s plays in B
    EXPECT_THAT(log.calls, ElementsAre("Switch", "StartB", "EndB"));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("B"));
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.1f, 1e-4f);
    PlayFor(1);
    EXPECT_EQ(log.calls.size(), 3u);
}

TEST_F(AnimatorEvents, SwappingTheControllerFromEventsIsSafe) {
    auto& go = MakeObject();
    auto& animator = go.AddComponent<Animator>();
    // Each controller's only owner is the animator, so a swap frees the one that is playing.
    auto solo = [](const std::string& state, const std::string& event) {
        // Builds a controller with one state and one event at 0.05 s. The local pointer is gone
        // after the return, leaving ownership to whoever takes the result.
        auto clip = std::make_shared<AnimationClip>(state, 1.f);
        clip->AddEvent(0.05f, event);
        auto c = std::make_shared<AnimatorController>(state);
        c->AddState(state, clip);
        return c;
    };
    auto& log = go.AddComponent<MessageLog>();
    // The handler runs while the controller it replaces is still firing events, so the animator
    // must not touch the old states or clip after the call returns.
    log.Listen("ToSecond", [&] { animator.SetController(solo("Second", "ToThird")); })
        .Listen("ToThird", [&] { animator.SetController(solo("Third", "Rest")); })
        .Listen("Rest");
    animator.SetController(solo("First", "ToSecond"));
    // First and Second use 0.05 s each, leaving 0.1 s for Third, which is past its own event, so
    // Rest fires in the same frame.
    Step(1, 0.2);
    EXPECT_THAT(log.calls, ElementsAre("ToSecond", "ToThird", "Rest"));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Third"));
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.1f, 1e-4f);  // 0.05 + 0.05 + 0.1
}

TEST_F(AnimatorEvents, AnEventWithoutAReceiverWarns) {
    auto& go = MakeObject();
    auto clip = std::make_shared<AnimationClip>("Lonely", 1.f);
    clip->AddEvent(0.1f, "NobodyHome");
    go.AddComponent<Animator>().PlayClip(clip);
    // Passes the event at 0.1 s with no component listening; the warning must carry the event's
    // name.
    PlayFor(0.2);
    EXPECT_TRUE(Log::Contains("NobodyHome", LogLevel::Warning));
}

}  // namespace
}  // namespace vexa
