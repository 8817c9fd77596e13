/*
 * Steps a scale animation through counted frames and checks its progress, its local scale and
 * whether it reports itself as animating. Elements are set up through a callback, start by
 * themselves unless told not to, and then change as frames are stepped, so expected values are
 * fractions of 32 frames. The scale tests cover single, looping and ping-pong runs, as well as
 * what stopping, deactivating and restarting leave behind. A derived fixture reuses the same
 * element builder to make one element wait for the progress of others.
 */
#include "ui/animated/element_scale_ac.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "tests/ui/animated_fixture.h"

namespace pombo {
namespace {

using vexa::Vec3;

MATCHER_P(NearVec, expected, "") {
    return std::fabs(arg.x - expected.x) < 1e-4f && std::fabs(arg.y - expected.y) < 1e-4f &&
           std::fabs(arg.z - expected.z) < 1e-4f;
}

class ElementScaleTest : public testing::AnimatedFixture {
protected:
    // Half a second, linear, from 0 to (2, 4, 6): a progress of k/32 after k frames.
    ElementScaleAC& Element(ELEMENT_ANIMATION_TYPE type = ELEMENT_ANIMATION_TYPE::SINGLE) {
        return Make<ElementScaleAC>([type](ElementScaleAC& e) {
            e.duration = 0.5f;
            e.curve = Linear();
            // Different values on the three axes make a mixed-up axis show in the checks.
            e.targetScale = Vec3(2, 4, 6);
            e.animationType = type;
        });
    }
    static Vec3 Scale(const ElementScaleAC& e) { return e.transform().localScale(); }
};

// The start scale is in place before any frame has passed. Progress moves with the first frame, to
// 1/32, and after 16 frames it is 0.5, half of (2, 4, 6).
TEST_F(ElementScaleTest, StartsAtTheStartScaleAndWaitsOneFrame) {
    ElementScaleAC& e = Element();
    EXPECT_TRUE(e.IsAnimating());
    EXPECT_THAT(Scale(e), NearVec(Vec3(0, 0, 0)));
    Frames(1);
    EXPECT_FLOAT_EQ(e.GetAnimationProgress(), 1.f / 32);
    Frames(15);
    EXPECT_FLOAT_EQ(e.GetAnimationProgress(), 0.5f);
    EXPECT_THAT(Scale(e), NearVec(Vec3(1, 2, 3)));
}

// Reaching the target and finishing are two separate frames. On frame 32 progress is 1 and the
// element still counts as animating; frame 33 resets progress to 0 and clears the flag, while the
// scale stays at the target.
TEST_F(ElementScaleTest, SingleRunEndsOneFrameAfterProgressReachesOne) {
    ElementScaleAC& e = Element();
    Frames(31);
    EXPECT_LT(e.GetAnimationProgress(), 1.f);
    Frames(1);  // 0.5 s
    EXPECT_FLOAT_EQ(e.GetAnimationProgress(), 1.f);
    EXPECT_TRUE(e.IsAnimating());
    EXPECT_THAT(Scale(e), NearVec(Vec3(2, 4, 6)));
    Frames(1);
    EXPECT_FLOAT_EQ(e.GetAnimationProgress(), 0.f);
    EXPECT_FALSE(e.IsAnimating());
    EXPECT_THAT(Scale(e), NearVec(Vec3(2, 4, 6)));
    Frames(10);
    EXPECT_THAT(Scale(e), NearVec(Vec3(2, 4, 6)));
    EXPECT_FLOAT_EQ(e.GetAnimationProgress(), 0.f);
}

TEST_F(ElementScaleTest, ProgressOvershootingOneStillEndsExactlyOnTheTarget) {
    ElementScaleAC& e = Make<ElementScaleAC>([](ElementScaleAC& s) {
        // At 64 frames a second this takes 19.2 frames, so frame 20 would give a progress of about
        // 1.04. Progress must be held at 1, and the target placed as it is instead of being read
        // from the curve.
        s.duration = 0.3f;  // not a whole number of frames
        s.curve = vexa::AnimationCurve::Linear(0, 0, 2, 2);  // would carry the value past the target
        s.targetScale = Vec3(1, 1, 1);
    });
    ASSERT_TRUE(StepUntil([&] { return e.GetAnimationProgress() >= 1.f; }, 100));
    EXPECT_FLOAT_EQ(e.GetAnimationProgress(), 1.f);
    EXPECT_THAT(Scale(e), NearVec(Vec3(1, 1, 1)));
}

// The finished run has already set progress back to 0, so Play begins a full run and 16 frames
// bring it to one half.
TEST_F(ElementScaleTest, StopThenPlayAfterARunRestartsFromTheStart) {
    ElementScaleAC& e = Element();
    Frames(33);
    ASSERT_FALSE(e.IsAnimating());
    e.Stop();
    e.Play();
    EXPECT_THAT(Scale(e), NearVec(Vec3(0, 0, 0)));
    Frames(16);
    EXPECT_FLOAT_EQ(e.GetAnimationProgress(), 0.5f);
    EXPECT_THAT(Scale(e), NearVec(Vec3(1, 2, 3)));
}

// Stop and Play write the scale according to their flags but leave progress alone. The scale
// therefore goes back to the start while progress stays at 8/32, and the next frame makes it 9/32.
TEST_F(ElementScaleTest, StopThenPlayMidRunPlacesTheStartAndGoesOnFromTheProgress) {
    ElementScaleAC& e = Element();
    Frames(8);
    e.Stop();
    EXPECT_THAT(Scale(e), NearVec(Vec3(2, 4, 6)));  // setTargetScaleAtStop
    e.Play();
    EXPECT_THAT(Scale(e), NearVec(Vec3(0, 0, 0)));  // setStartingScaleAtStart
    EXPECT_FLOAT_EQ(e.GetAnimationProgress(), 0.25f);  // Play keeps the progress; Stop did not reset it
    Frames(1);
    EXPECT_FLOAT_EQ(e.GetAnimationProgress(), 0.25f + 1.f / 32);
    Frames(4);
    EXPECT_FLOAT_EQ(e.GetAnimationProgress(), 0.25f + 5.f / 32);
}

// Play does not cancel a run already under way, and both runs add to the same progress. From 8/32
// the next frame adds 1/32 twice, giving 10/32, and four more frames add 8/32, giving 18/32.
TEST_F(ElementScaleTest, PlayTwiceWithoutStopRunsAtDoubleSpeed) {
    ElementScaleAC& e = Element();
    Frames(8);
    e.Play();
    Frames(1);  // the second run waits its first frame
    EXPECT_FLOAT_EQ(e.GetAnimationProgress(), 10.f / 32);
    Frames(4);
    EXPECT_FLOAT_EQ(e.GetAnimationProgress(), 18.f / 32);
    // Both runs end together; one Stop ends both.
    e.Stop();
    // Kept for comparison, since Stop leaves progress where it was instead of setting it to 0.
    const float stopped = e.GetAnimationProgress();
    Frames(5);
    EXPECT_FLOAT_EQ(e.GetAnimationProgress(), stopped);
}

// Deactivating does more than Stop: it also places the target, but sets progress to 0 and clears
// the animating flag.
TEST_F(ElementScaleTest, DeactivatingMidRunAppliesTheStopValueAndResets) {
    ElementScaleAC& e = Element();
    Frames(10);
    e.gameObject().SetActive(false);
    EXPECT_THAT(Scale(e), NearVec(Vec3(2, 4, 6)));
    EXPECT_FLOAT_EQ(e.GetAnimationProgress(), 0.f);
    EXPECT_FALSE(e.IsAnimating());
    Frames(5);
    EXPECT_FLOAT_EQ(e.GetAnimationProgress(), 0.f);

    e.gameObject().SetActive(true);  // starts again by itself
    EXPECT_TRUE(e.IsAnimating());
    EXPECT_THAT(Scale(e), NearVec(Vec3(0, 0, 0)));
    Frames(4);
    EXPECT_FLOAT_EQ(e.GetAnimationProgress(), 4.f / 32);
}

TEST_F(ElementScaleTest, StopFlagsChooseTheValueLeftBehind) {
    struct Case {
        const char* name;
        // These set setStartingScaleAtStop and setTargetScaleAtStop. The start scale takes
        // precedence when both are on; with neither, the scale stays where the run had it, at 8/32
        // of (2, 4, 6), which is (0.5, 1, 1.5).
        bool atStartStop, atTargetStop;
        Vec3 expected;
    } cases[] = {
        {"start wins", true, true, Vec3(0, 0, 0)},
        {"target", false, true, Vec3(2, 4, 6)},
        {"nothing", false, false, Vec3(0.5f, 1, 1.5f)},
    };
    for (const Case& c : cases) {
        ElementScaleAC& e = Element();
        // Set while the run is going, which works because the flags matter only when Stop is
        // called.
        e.setStartingScaleAtStop = c.atStartStop;
        e.setTargetScaleAtStop = c.atTargetStop;
        Frames(8);
        e.Stop();
        EXPECT_THAT(Scale(e), NearVec(c.expected)) << c.name;
        vexa::DestroyImmediate(&e.gameObject());
    }
}

TEST_F(ElementScaleTest, NoAutomaticStartWhenTurnedOff) {
    ElementScaleAC& e = Make<ElementScaleAC>([](ElementScaleAC& s) {
        s.autoStartOnEnable = false;
        s.curve = Linear();
    });
    Frames(10);
    EXPECT_FALSE(e.IsAnimating());
    EXPECT_FLOAT_EQ(e.GetAnimationProgress(), 0.f);
    // The start scale is placed by starting, not by creating the element, so without a start the
    // object keeps its own scale of 1.
    EXPECT_THAT(Scale(e), NearVec(Vec3(1, 1, 1)));  // untouched
}

TEST_F(ElementScaleTest, PlayOnAnInactiveObjectDoesNothing) {
    ElementScaleAC& e = Element();
    e.gameObject().SetActive(false);
    // A value that is neither the start nor the target, so any placing by Play would show.
    e.transform().SetLocalScale(Vec3(9, 9, 9));
    e.Play();
    EXPECT_THAT(Scale(e), NearVec(Vec3(9, 9, 9)));
    Frames(5);
    EXPECT_THAT(Scale(e), NearVec(Vec3(9, 9, 9)));
    EXPECT_FLOAT_EQ(e.GetAnimationProgress(), 0.f);
}

TEST_F(ElementScaleTest, AnEmptyCurveHoldsTheStartUntilTheEndPlacesTheTarget) {
    ElementScaleAC& e = Element();
    // Replaced after the run has begun, so the steps must use the curve the element holds at that
    // time. Progress still advances without keys, and on frame 32 the target is placed without
    // help from the curve.
    e.curve = vexa::AnimationCurve();
    Frames(31);
    EXPECT_THAT(Scale(e), NearVec(Vec3(0, 0, 0)));
    Frames(1);
    EXPECT_THAT(Scale(e), NearVec(Vec3(2, 4, 6)));
}

TEST_F(ElementScaleTest, DelayHoldsTheFirstStep) {
    ElementScaleAC& e = Element();
    // Setting the delay after creation is early enough, because no frame has been stepped yet.
    e.delay = 0.25f;
    Frames(16);  // one frame to start, then 0.25 s of waiting ends on frame 17
    EXPECT_FLOAT_EQ(e.GetAnimationProgress(), 0.f);
    Frames(1);
    EXPECT_FLOAT_EQ(e.GetAnimationProgress(), 1.f / 32);
}

TEST_F(ElementScaleTest, SetStartingAndEndingScalePlaceAtOnce) {
    ElementScaleAC& e = Element();
    // Both setters write the scale at once and need no frame. ResetToStartingPoint further down
    // also sets progress to 0.
    e.SetEndingScale();
    EXPECT_THAT(Scale(e), NearVec(Vec3(2, 4, 6)));
    e.SetStartingScale();
    EXPECT_THAT(Scale(e), NearVec(Vec3(0, 0, 0)));
    e.transform().SetLocalScale(Vec3(5, 5, 5));
    Frames(4);
    e.ResetToStartingPoint();
    EXPECT_FLOAT_EQ(e.GetAnimationProgress(), 0.f);
    EXPECT_THAT(Scale(e), NearVec(Vec3(0, 0, 0)));
}

// ---- the ping-pong types ----

TEST_F(ElementScaleTest, PingPongOnceGoesThereAndBackAndEndsAtTheStart) {
    // The way out takes 32 frames and the way back 32 more, with progress running down from 1. At
    // frame 48 it is 1 - 16/32 = 0.5, and frame 65 ends the run.
    ElementScaleAC& e = Element(ELEMENT_ANIMATION_TYPE::PINGPONGONCE);
    e.setTargetScaleAtStop = false;  // the stop would otherwise put the target back
    Frames(32);
    EXPECT_THAT(Scale(e), NearVec(Vec3(2, 4, 6)));
    EXPECT_FLOAT_EQ(e.GetAnimationProgress(), 1.f);
    Frames(16);
    EXPECT_FLOAT_EQ(e.GetAnimationProgress(), 0.5f);
    EXPECT_THAT(Scale(e), NearVec(Vec3(1, 2, 3)));
    Frames(16);
    EXPECT_THAT(Scale(e), NearVec(Vec3(0, 0, 0)));
    EXPECT_TRUE(e.IsAnimating());
    Frames(1);
    EXPECT_FALSE(e.IsAnimating());
    EXPECT_THAT(Scale(e), NearVec(Vec3(0, 0, 0)));
}

// The run ends through the same stop handling as a call to Stop, so the default
// setTargetScaleAtStop moves the scale from the start back to the target.
TEST_F(ElementScaleTest, PingPongOnceWithDefaultFlagsIsLeftAtTheTargetByItsStop) {
    ElementScaleAC& e = Element(ELEMENT_ANIMATION_TYPE::PINGPONGONCE);
    Frames(65);
    EXPECT_FALSE(e.IsAnimating());
    EXPECT_THAT(Scale(e), NearVec(Vec3(2, 4, 6)));
}

TEST_F(ElementScaleTest, PingPongNeverEndsByItself) {
    ElementScaleAC& e = Element(ELEMENT_ANIMATION_TYPE::PINGPONG);
    // Every round is 64 frames and must come back to a progress of 0. Eight more frames then give
    // 0.25, so no frame is lost at the turns.
    for (int round = 0; round < 3; ++round) {
        Frames(32);
        EXPECT_THAT(Scale(e), NearVec(Vec3(2, 4, 6))) << round;
        Frames(32);
        EXPECT_THAT(Scale(e), NearVec(Vec3(0, 0, 0))) << round;
        EXPECT_FLOAT_EQ(e.GetAnimationProgress(), 0.f);
    }
    Frames(8);
    EXPECT_TRUE(e.IsAnimating());
    EXPECT_FLOAT_EQ(e.GetAnimationProgress(), 0.25f);
}

TEST_F(ElementScaleTest, LoopWrapsToZeroAtTheTarget) {
    ElementScaleAC& e = Element(ELEMENT_ANIMATION_TYPE::LOOP);
    Frames(32);
    // Progress wraps in the very frame that places the target, so a reader sees 0 here and not 1,
    // while the scale still shows the target.
    EXPECT_FLOAT_EQ(e.GetAnimationProgress(), 0.f);
    EXPECT_THAT(Scale(e), NearVec(Vec3(2, 4, 6)));
    Frames(16);
    EXPECT_THAT(Scale(e), NearVec(Vec3(1, 2, 3)));
    // Finishes the second pass and runs three more, 160 frames in all.
    Frames(16 + 32 * 3);
    EXPECT_TRUE(e.IsAnimating());
}

// ---- the wait for related elements ----

class AnimatedElementTest : public ElementScaleTest {};

// An entry pairs an element with the progress it must reach. The list is filled after creation but
// before the first frame, in time for the follower's wait to see it.
TEST_F(AnimatedElementTest, WaitsUntilTheRelatedElementHasGotFarEnough) {
    ElementScaleAC& leader = Element();
    ElementScaleAC& follower = Element();
    follower.relatedAnimatedControllers.push_back({vexa::Ref<AnimatedElementController>(leader), 0.5f});
    // Covers frames 1 to 15, where the leader is at most at 15/32, just short of the 0.5 it needs.
    for (int frame = 1; frame < 16; ++frame) {
        Frames(1);
        ASSERT_LT(leader.GetAnimationProgress(), 0.5f);
        EXPECT_FLOAT_EQ(follower.GetAnimationProgress(), 0.f) << frame;
        EXPECT_THAT(Scale(follower), NearVec(Vec3(0, 0, 0))) << frame;
    }
    Frames(1);  // the leader reaches 0.5; the follower, tested after it, sets off in the same frame
    EXPECT_FLOAT_EQ(leader.GetAnimationProgress(), 0.5f);
    EXPECT_FLOAT_EQ(follower.GetAnimationProgress(), 1.f / 32);
    // Once going it no longer looks at the leader, whose progress falls back to 0 at its end.
    Frames(17);
    EXPECT_FLOAT_EQ(leader.GetAnimationProgress(), 0.f);
    EXPECT_FLOAT_EQ(follower.GetAnimationProgress(), 18.f / 32);
}

// The two waits follow one another. If the delay ran alongside the related wait, the follower
// would set off around frame 17 and would no longer be at 0 on frame 31.
TEST_F(AnimatedElementTest, RelatedWaitComesBeforeTheDelay) {
    ElementScaleAC& leader = Element();
    ElementScaleAC& follower = Element();
    follower.delay = 0.25f;
    follower.relatedAnimatedControllers.push_back({vexa::Ref<AnimatedElementController>(leader), 0.5f});
    Frames(31);  // ready on frame 16, then 0.25 s of delay ending on frame 32
    EXPECT_FLOAT_EQ(follower.GetAnimationProgress(), 0.f);
    Frames(1);
    EXPECT_FLOAT_EQ(follower.GetAnimationProgress(), 1.f / 32);
}

TEST_F(AnimatedElementTest, EveryEntryMustBeReadyAndAbsentOnesAlreadyAre) {
    ElementScaleAC& fast = Element();
    ElementScaleAC& slow = Element();
    // Stopped before the new Play, as a second run on top of the first would advance progress
    // twice per frame. With a duration of 1 s a frame then adds 1/64.
    slow.Stop();
    slow.duration = 1.f;
    slow.Play();
    ElementScaleAC& follower = Element();
    // Progress does not go past 1, so the first entry, which asks for 5, can pass only because its
    // element is absent. The slow element decides: it reaches 16/64 = 0.25 on frame 16, and the
    // follower starts in that frame.
    follower.relatedAnimatedControllers = {
        {vexa::Ref<AnimatedElementController>(), 5.f},  // absent: ready
        {vexa::Ref<AnimatedElementController>(fast), 0.25f},
        {vexa::Ref<AnimatedElementController>(slow), 0.25f},
    };
    EXPECT_TRUE(follower.MustWaitOtherACs());
    Frames(8);  // fast at 0.25, slow at 0.125
    EXPECT_TRUE(follower.MustWaitOtherACs());
    EXPECT_FLOAT_EQ(follower.GetAnimationProgress(), 0.f);
    Frames(8);  // slow at 0.25
    EXPECT_FALSE(follower.MustWaitOtherACs());
    EXPECT_FLOAT_EQ(follower.GetAnimationProgress(), 1.f / 32);
}

TEST_F(AnimatedElementTest, NoRelatedElementsMeansNoWait) {
    ElementScaleAC& e = Element();
    EXPECT_FALSE(e.MustWaitOtherACs());
    // A default entry refers to no element and so holds nothing back.
    e.relatedAnimatedControllers.push_back({});
    EXPECT_FALSE(e.MustWaitOtherACs());
}

TEST_F(AnimatedElementTest, ARelatedElementThatIsDestroyedCountsAsReady) {
    ElementScaleAC& leader = Element();
    leader.autoStartOnEnable = false;
    // Inactive, the leader stays at a progress of 0, so the follower would wait for as long as the
    // leader exists.
    leader.gameObject().SetActive(false);
    ElementScaleAC& follower = Element();
    follower.relatedAnimatedControllers.push_back({vexa::Ref<AnimatedElementController>(leader), 0.5f});
    Frames(3);
    EXPECT_FLOAT_EQ(follower.GetAnimationProgress(), 0.f);
    vexa::Destroy(&leader.gameObject());
    Frames(2);  // gone at the end of the first frame; the follower goes on in the next
    EXPECT_FLOAT_EQ(follower.GetAnimationProgress(), 1.f / 32);
}

// Switching off resets progress and clears the animating flag, which Stop alone does not do.
TEST_F(AnimatedElementTest, SwitchAnimationStartsAndStops) {
    ElementScaleAC& e = Make<ElementScaleAC>([](ElementScaleAC& s) {
        s.autoStartOnEnable = false;
        s.duration = 0.5f;
        s.curve = Linear();
    });
    e.SwitchAnimation(true);
    EXPECT_TRUE(e.IsAnimating());
    Frames(8);
    EXPECT_FLOAT_EQ(e.GetAnimationProgress(), 0.25f);
    e.SwitchAnimation(false);
    EXPECT_FALSE(e.IsAnimating());
    EXPECT_FLOAT_EQ(e.GetAnimationProgress(), 0.f);
    EXPECT_THAT(Scale(e), NearVec(Vec3(1, 1, 1)));  // the default target, placed by the stop
    Frames(4);
    EXPECT_FLOAT_EQ(e.GetAnimationProgress(), 0.f);
}

// IsAnimating cannot tell that an element was stopped by hand: it stays true while progress no
// longer moves from 4/32.
TEST_F(AnimatedElementTest, StopDoesNotClearIsAnimating) {
    ElementScaleAC& e = Element();
    Frames(4);
    e.Stop();
    EXPECT_TRUE(e.IsAnimating());
    Frames(4);
    EXPECT_FLOAT_EQ(e.GetAnimationProgress(), 4.f / 32);
}

// At a time scale of 0, ten frames add nothing. At 0.5 a frame adds half a step, so four frames
// take progress from 4/32 to 6/32.
TEST_F(AnimatedElementTest, ScaledTimeDrivesTheProgress) {
    ElementScaleAC& e = Element();
    Frames(4);
    vexa::Time::SetTimeScale(0.f);
    Frames(10);
    EXPECT_FLOAT_EQ(e.GetAnimationProgress(), 4.f / 32);
    vexa::Time::SetTimeScale(0.5f);
    Frames(4);
    EXPECT_FLOAT_EQ(e.GetAnimationProgress(), 6.f / 32);
}

}  // namespace
}  // namespace pombo
