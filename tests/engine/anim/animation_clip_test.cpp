/*
 * Checks animation clips in layers, each resting on the one before. Keys and curves are evaluated
 * on their own first, then clips are built with lengths and events, then the timeline functions
 * turn a span of play into due events, exit moments and sample times. These parts need no engine.
 * The last part plays whole clips through an Animator on real objects, in frames of 0.02 s, so the
 * moments it checks are multiples of that. Messages are read back from a log that all tests share.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/clip_timeline.h"
#include "tests/engine/anim/anim_fixture.h"

namespace vexa {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::AnimTest;

void ExpectVec3Near(Vec3 actual, Vec3 expected, const std::string& where) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << where;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << where;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << where;
}

// ---------------------------------------------------------------------------------------------
// Keys

TEST(AnimationClipKeys, LinearBetweenKeysHeldOutsideAndJumpsAtSharedTimes) {
    // Given out of order; the two keys at 2 keep their order and make a jump from 10 to -10.
    FloatValue value(TrackKeys<float>{{2, 10}, {0, 0}, {1, 10}, {2, -10}, {3, 0}});
    // The cases cover both sides of the keys, a slope (0.25 s gives 2.5), a flat stretch and the
    // jump. At 1.999 the value is still 10; at exactly 2 the later of the two keys wins with -10,
    // and from there 2.5 is halfway back to 0, so -5.
    struct Case {
        float time, expected;
    } cases[] = {{-1, 0}, {0, 0}, {0.25f, 2.5f}, {1, 10}, {1.5f, 10}, {1.999f, 10}, {2, -10}, {2.5f, -5}, {3, 0}, {9, 0}};
    for (const Case& c : cases) EXPECT_NEAR(value.Evaluate(c.time), c.expected, 1e-3f) << "t=" << c.time;
}

TEST(AnimationClipKeys, EmptyAndSingleKeyAndNaNTimes) {
    EXPECT_EQ(FloatValue(TrackKeys<float>{}).Evaluate(1), 0.f);
    EXPECT_EQ(FloatValue(TrackKeys<float>{{1, 7}}).Evaluate(0), 7.f);
    EXPECT_EQ(FloatValue(TrackKeys<float>{{1, 7}}).Evaluate(5), 7.f);
    // A key with no valid time is dropped, since NaN cannot be put in order with the others. The
    // remaining two give (1 + 3) / 2 = 2 at their middle.
    EXPECT_EQ(FloatValue(TrackKeys<float>{{NAN, 100}, {0, 1}, {1, 3}}).Evaluate(0.5f), 2.f);
}

TEST(AnimationClipKeys, CurvesReplaceStraightLines) {
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    FloatValue value(ease);
    // Checked off the middle, because a symmetric ease meets the straight line at 0.5 and the next
    // check could not tell them apart.
    EXPECT_NEAR(value.Evaluate(0.25f), ease.Evaluate(0.25f), 1e-6f);
    EXPECT_GT(std::fabs(value.Evaluate(0.25f) - 0.25f), 0.05f);  // not the straight line

    // Each axis follows a curve of its own: x is a quarter of the way to 4, y is eased and z stays
    // at 9.
    Vec3Value moved(Vec3Curves{AnimationCurve::Linear(0, 0, 1, 4), ease, AnimationCurve::Constant(0, 1, 9)});
    ExpectVec3Near(moved.Evaluate(0.25f), {1, ease.Evaluate(0.25f), 9}, "per-axis curves");
}

TEST(AnimationClipKeys, BooleansStepAndHoldTheFirstKeyBefore) {
    SteppedBool shown(TrackKeys<bool>{{0.5f, true}, {1, false}});
    EXPECT_TRUE(shown.Evaluate(0));  // before the first key: the first key's value
    EXPECT_TRUE(shown.Evaluate(0.99f));
    EXPECT_FALSE(shown.Evaluate(1));
    EXPECT_FALSE(SteppedBool(TrackKeys<bool>{}).Evaluate(0));
}

// ---------------------------------------------------------------------------------------------
// Building

class AnimationClipBuild : public ::testing::Test {
protected:
    // These tests provoke errors on purpose. The log is emptied so that only the test's own
    // messages are found, and kept off stderr so that they do not clutter the output.
    void SetUp() override {
        Log::Clear();
        Log::ToStderr(false);
    }
    // The setting is global and would otherwise stay off for the tests that follow.
    void TearDown() override { Log::ToStderr(true); }
};

TEST_F(AnimationClipBuild, BadLengthReadsAsZeroWithAnError) {
    AnimationClip clip("Broken", -2, WrapMode::Loop);
    EXPECT_EQ(clip.length(), 0.f);
    EXPECT_FALSE(clip.isLooping());  // nothing to loop over
    EXPECT_TRUE(Log::Contains("Broken", LogLevel::Error));
}

TEST_F(AnimationClipBuild, EventsSortedStableAndKeptInsideTheClip) {
    AnimationClip clip("Hop", 1);
    // Added out of order. The events at 3 and -1 are moved to the ends of the clip, 1 and 0, so
    // "early" sorts ahead of "a"; "b" and "c" share a time and keep the order they were added in.
    clip.AddEvent(0.5f, "b").AddEvent(0.1f, "a").AddEvent(0.5f, "c").AddEvent(3, "late").AddEvent(-1, "early");
    clip.AddEvent(NAN, "never");
    std::vector<std::string> names;
    std::vector<float> times;
    for (const auto& e : clip.events()) {
        names.push_back(e.functionName);
        times.push_back(e.time);
    }
    EXPECT_THAT(names, ElementsAre("early", "a", "b", "c", "late"));
    EXPECT_THAT(times, ElementsAre(0.f, 0.1f, 0.5f, 0.5f, 1.f));
    // An event outside the clip is moved and only warned about, while one without a valid time is
    // lost and so counts as an error.
    EXPECT_TRUE(Log::Contains("'late' at 3", LogLevel::Warning));
    EXPECT_TRUE(Log::Contains("'never'", LogLevel::Error));
}

// ---------------------------------------------------------------------------------------------
// Timeline

struct EventWindowCase {
    const char* name;
    WrapMode wrap;
    // Seconds of play since the start, not wrapped into the clip: on a looping 1 s clip, 2.6 is
    // 0.6 s into the third pass.
    double from, to;
    // Whether an event exactly at `from` is due. Consecutive steps share a boundary, so with this
    // true on each step an event there would fire twice.
    bool includeFrom;
    std::vector<std::string> expected;
};
void PrintTo(const EventWindowCase& c, std::ostream* os) { *os << c.name; }

class AnimationClipTimeline : public ::testing::TestWithParam<EventWindowCase> {};

// A 1 s clip with events at its start, middle and end.
TEST_P(AnimationClipTimeline, CollectsTheEventsThePlayPasses) {
    const auto& c = GetParam();
    AnimationClip clip("Clip", 1, c.wrap);
    clip.AddEvent(0, "start").AddEvent(0.5f, "mid").AddEvent(1, "end");
    std::vector<clip_timeline::DueEvent> due;
    // True is expected also for the cases where no event is due, so the result does not tell
    // whether any was found.
    EXPECT_TRUE(clip_timeline::CollectEvents(clip, c.from, c.to, c.includeFrom, due));
    std::vector<std::string> names;
    for (const auto& d : due) names.push_back(d.event.functionName);
    EXPECT_THAT(names, ElementsAreArray(c.expected));
}

// In the drift case the step stops 0.0000001 s short of 0.5 and "mid" still fires. In the last
// case, from 0.4 to 2.6, the events fall at 0.5, 1, 1, 1.5, 2, 2 and 2.5; where two passes meet,
// the end of the old one comes before the start of the new.
INSTANTIATE_TEST_SUITE_P(
    Windows, AnimationClipTimeline,
    ::testing::Values(
        EventWindowCase{"FirstStepIncludesTheStart", WrapMode::Once, 0, 0.02, true, {"start"}},
        EventWindowCase{"LaterStepsExcludeWhereTheyBegin", WrapMode::Once, 0.5, 0.52, false, {}},
        EventWindowCase{"ReachedWithinTheDriftOfFloatFrames", WrapMode::Once, 0.48, 0.4999999, false, {"mid"}},
        EventWindowCase{"EndOfAOnceClip", WrapMode::Once, 0.98, 1.0, false, {"end"}},
        EventWindowCase{"NothingAfterTheEndOfAOnceClip", WrapMode::ClampForever, 1.0, 3.0, false, {}},
        EventWindowCase{"BigStepFiresInOrder", WrapMode::Once, 0, 5, true, {"start", "mid", "end"}},
        EventWindowCase{"LoopEndThenNextStart", WrapMode::Loop, 0.9, 1.1, false, {"end", "start"}},
        EventWindowCase{"LoopTwoPassesInOneStep", WrapMode::Loop, 0.4, 2.6, false,
                        {"mid", "end", "start", "mid", "end", "start", "mid"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnimationClipTimelineExit, ExitMomentsOncePerPassBelowOneAndOnceAtOrAbove) {
    // An exit time below 1 is a fraction of every pass: 0.5 of this 2 s loop comes at 1 s, 3 s, 5
    // s and so on. From 1 upwards it counts from the start of play, so it is crossed once.
    AnimationClip loop("Loop", 2, WrapMode::Loop);
    auto at = clip_timeline::ExitCrossing(loop, 0.5f, 2.5, 3.5, false);  // second pass's 0.5 is at 3 s
    ASSERT_TRUE(at.has_value());
    EXPECT_NEAR(*at, 3.0, 1e-9);
    EXPECT_FALSE(clip_timeline::ExitCrossing(loop, 1.5f, 3.1, 3.9, false).has_value());  // 1.5 only once, at 3 s
    // 3.2 s is 1.2 s into the second pass, beyond its middle at 1 s; 4.2 s is only 0.2 s into the
    // third.
    EXPECT_TRUE(clip_timeline::PastExit(loop, 0.5f, 3.2));
    EXPECT_FALSE(clip_timeline::PastExit(loop, 0.5f, 4.2));  // third pass, before its middle

    AnimationClip once("Once", 2, WrapMode::Once);
    // A clip that plays once has its middle at 1 s and nowhere later, so this window holds no
    // crossing.
    EXPECT_FALSE(clip_timeline::ExitCrossing(once, 0.5f, 2.5, 3.5, false).has_value());
    EXPECT_TRUE(clip_timeline::PastExit(once, 0.5f, 4.2));  // held clips stay past it
}

TEST(AnimationClipTimelineExit, SampleTimeWrapsLoopsAndHoldsOthers) {
    AnimationClip loop("Loop", 2, WrapMode::Loop);
    AnimationClip held("Held", 2, WrapMode::ClampForever);
    // 5 s is two full passes of 2 s and 1 s of the third.
    EXPECT_NEAR(clip_timeline::SampleTime(loop, 5.0), 1.0f, 1e-6f);
    EXPECT_NEAR(clip_timeline::SampleTime(loop, 3.99999999), 2.0f, 1e-6f);  // a pass's end shows the end
    EXPECT_NEAR(clip_timeline::SampleTime(held, 5.0), 2.0f, 1e-6f);
    // Unlike the sample time this is not wrapped: it counts passes, here 5 / 2.
    EXPECT_NEAR(clip_timeline::NormalizedTime(loop, 5.0), 2.5, 1e-9);
}

// ---------------------------------------------------------------------------------------------
// Tracks on objects, stepped at 0.02 s

class Fader : public Component {
public:
    // The starting values differ from what the tests expect, so a setter that never ran would
    // show.
    float alpha = 1;
    Color tint = Color::White();
};

class AnimationClipTracks : public AnimTest {};

TEST_F(AnimationClipTracks, MovesScalesAndTurnsObjectsAtTheExpectedTimes) {
    auto& root = GameObject::Create("Volcano");
    // The inner Create runs first, so Body exists under the root before Head is hung below it.
    auto& head = GameObject::Create("Head", &GameObject::Create("Body", &root.transform()).transform());
    auto clip = std::make_shared<AnimationClip>("Grow", 1.f);
    // Paths start from the object that carries the Animator, and an empty path is that object
    // itself.
    clip->AnimatePosition("Body/Head", {{0, {0, 0, 0}}, {0.5f, {0, 2, 0}}, {1, {4, 2, 0}}})
        .AnimateScale("", {{0, Vec3(1)}, {1, Vec3(3)}})
        .AnimateEulerAngles("", {{0, {0, 0, 0}}, {1, {0, 90, 0}}});
    root.AddComponent<Animator>().PlayClip(clip);

    // The moment at 0.76 s falls inside a key span on every track. The head is 0.26 s into its
    // second stretch of 0.5 s, so x = 0.52 * 4 = 2.08; the scale is 1 + 2 * 0.76 = 2.52 and the
    // turn 90 * 0.76 = 68.4 degrees.
    struct Moment {
        double at;
        Vec3 headPosition, rootScale;
        float yaw;
    } moments[] = {
        {0.1, {0, 0.4f, 0}, Vec3(1.2f), 9},
        {0.5, {0, 2, 0}, Vec3(2), 45},
        {0.76, {2.08f, 2, 0}, Vec3(2.52f), 68.4f},
        {1.0, {4, 2, 0}, Vec3(3), 90},
        {1.5, {4, 2, 0}, Vec3(3), 90},  // held after the end
    };
    double played = 0;
    for (const Moment& m : moments) {
        // The moments count from the start of the clip, while PlayFor takes a duration, so only
        // the difference is played.
        PlayFor(m.at - played);
        played = m.at;
        const std::string where = "at " + std::to_string(m.at) + " s";
        ExpectVec3Near(head.transform().localPosition(), m.headPosition, where);
        ExpectVec3Near(root.transform().localScale(), m.rootScale, where);
        EXPECT_NEAR(root.transform().localEulerAngles().y, m.yaw, 1e-2f) << where;
    }
}

TEST_F(AnimationClipTracks, ShowsAndHidesAChildAtKeyTimes) {
    auto& root = GameObject::Create("Volcano");
    auto& smoke = GameObject::Create("Smoke", &root.transform());
    int enables = 0;
    struct Counter : Component {
        explicit Counter(int* c) : count(c) {}
        int* count;
        void OnEnable() override { ++*count; }
    };
    smoke.AddComponent<Counter>(&enables);
    // Adding the component to a shown object may already have counted an enable, so the count
    // starts again here.
    enables = 0;
    auto clip = std::make_shared<AnimationClip>("Puff", 1.f);
    clip->AnimateActive("Smoke", {{0, false}, {0.3f, true}, {0.7f, false}});
    root.AddComponent<Animator>().PlayClip(clip);

    // 0.28 and 0.68 are the last frames before a key, 0.3 and 0.7 the frames that reach it, so a
    // switch one frame early or late fails. At 2 s the clip is long over and its last key still
    // holds.
    struct Moment {
        double at;
        bool shown;
    } moments[] = {{0.02, false}, {0.28, false}, {0.3, true}, {0.68, true}, {0.7, false}, {2.0, false}};
    double played = 0;
    for (const Moment& m : moments) {
        PlayFor(m.at - played);
        played = m.at;
        EXPECT_EQ(smoke.activeSelf(), m.shown) << "at " << m.at << " s";
    }
    EXPECT_EQ(enables, 1);  // shown once, really activated
}

TEST_F(AnimationClipTracks, FloatAndColourTracksDriveTheirSetters) {
    auto& root = GameObject::Create("Panel");
    auto& fader = GameObject::Create("Glow", &root.transform()).AddComponent<Fader>();
    auto clip = std::make_shared<AnimationClip>("Fade", 1.f);
    clip->AnimateFloat("Glow", [](GameObject& g, float a) { g.GetComponent<Fader>()->alpha = a; }, {{0, 1}, {1, 0}})
        .AnimateColor("Glow", [](GameObject& g, const Color& c) { g.GetComponent<Fader>()->tint = c; },
                      {{0, Color::Red()}, {1, Color::Blue()}});
    root.AddComponent<Animator>().PlayClip(clip);

    // Halfway, red has faded to 0.5 while blue has risen to 0.5.
    PlayFor(0.5);
    EXPECT_NEAR(fader.alpha, 0.5f, 1e-3f);
    EXPECT_NEAR(fader.tint.r, 0.5f, 1e-3f);
    EXPECT_NEAR(fader.tint.b, 0.5f, 1e-3f);
    // 1.1 s in all, past the end, where the last keys have to be met and not just approached.
    PlayFor(0.6);
    EXPECT_NEAR(fader.alpha, 0.f, 1e-6f);
    EXPECT_EQ(fader.tint, Color::Blue());
}

TEST_F(AnimationClipTracks, EasedFloatFollowsItsCurve) {
    auto& root = GameObject::Create("Bar");
    auto& fader = root.AddComponent<Fader>();
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    auto clip = std::make_shared<AnimationClip>("Fill", 1.f);
    clip->AnimateFloat("", [](GameObject& g, float v) { g.GetComponent<Fader>()->alpha = v; }, ease);
    root.AddComponent<Animator>().PlayClip(clip);
    // The expected value comes from the same curve the track was given, so the test does not
    // depend on the curve's exact shape.
    PlayFor(0.2);
    EXPECT_NEAR(fader.alpha, ease.Evaluate(0.2f), 1e-4f);
}

TEST_F(AnimationClipTracks, ObjectsMadeAfterTheAnimatorAreStillAnimated) {
    auto& root = GameObject::Create("Volcano");
    auto clip = std::make_shared<AnimationClip>("Rise", 1.f);
    clip->AnimatePosition("Lava", {{0, {0, 0, 0}}, {1, {0, 10, 0}}});
    root.AddComponent<Animator>().PlayClip(clip);
    // Made after PlayClip but before the first frame, so a path that finds nothing when the clip
    // starts must not be given up on.
    auto& lava = GameObject::Create("Lava", &root.transform());
    PlayFor(0.5);
    EXPECT_NEAR(lava.transform().localPosition().y, 5.f, 1e-3f);
    EXPECT_FALSE(Log::Contains("no object at 'Lava'", LogLevel::Warning));
}

TEST_F(AnimationClipTracks, AMissingPathWarnsOnceAndAnimatesTheRest) {
    auto& root = GameObject::Create("Volcano");
    auto clip = std::make_shared<AnimationClip>("Rise", 1.f);
    clip->AnimatePosition("Nowhere", {{0, {0, 0, 0}}, {1, {0, 10, 0}}}).AnimateScale("", {{0, Vec3(1)}, {1, Vec3(2)}});
    root.AddComponent<Animator>().PlayClip(clip);
    PlayFor(0.5);
    EXPECT_NEAR(root.transform().localScale().x, 1.5f, 1e-3f);
    // The path is missing throughout all 25 frames, yet only one message may come of it.
    EXPECT_EQ(Log::Count("no object at 'Nowhere'"), 1u);
}

}  // namespace
}  // namespace vexa
