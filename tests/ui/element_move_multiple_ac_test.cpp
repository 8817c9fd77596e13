// The multiple-destination members: leg by leg through the destinations, and back through them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "tests/ui/animated_fixture.h"
#include "ui/animated/element_move_multiple_ac.h"
#include "ui/animated/element_rect_move_multiple_ac.h"

namespace pombo {
namespace {

using vexa::RectTransform;
using vexa::Vec2;
using vexa::Vec3;

// Compares each component strictly within 1e-4, which absorbs float rounding from many small frame
// steps. A NaN component makes the comparison false, so it never matches.
MATCHER_P(NearVec3, expected, "") {
    return std::fabs(arg.x - expected.x) < 1e-4f && std::fabs(arg.y - expected.y) < 1e-4f &&
           std::fabs(arg.z - expected.z) < 1e-4f;
}

const Vec3 kOrigin(0, 0, 0);
const Vec3 kD0(1, 0, 0), kD1(1, 1, 0), kD2(0, 1, 0);

// Legs of 32 frames; each checkpoint is a frame count from the start and where the element stands.
struct Checkpoint {
    // Counted from the start of the run, not from the checkpoint before, so a list must be in
    // ascending order for the test to step forward through it.
    int frame;
    Vec3 position;
    bool animating;
};
struct Route {
    const char* name;
    ELEMENT_ANIMATION_TYPE type;
    std::vector<Checkpoint> checkpoints;
};

std::vector<Route> Routes() {
    using T = ELEMENT_ANIMATION_TYPE;
    // A leg takes 32 frames, so frame 16 is halfway from the origin to kD0. Frame 48 is 16 frames
    // into the second leg, halfway from kD0 to kD1, at (1, 0.5, 0).
    const std::vector<Checkpoint> outward = {
        {16, {0.5f, 0, 0}, true}, {32, kD0, true}, {48, {1, 0.5f, 0}, true}, {64, kD1, true}, {96, kD2, true}};
    // Carries on from kD2 at frame 96. Frame 112 is halfway to kD1, and the origin is reached at
    // 96 + 3 * 32 = 192.
    const std::vector<Checkpoint> back = {{112, {0.5f, 1, 0}, true}, {128, kD1, true}, {144, {1, 0.5f, 0}, true},
                                          {160, kD0, true}, {176, {0.5f, 0, 0}, true}, {192, kOrigin, true}};
    // The first list is taken by value, so outward stays unchanged and can begin all four routes.
    auto join = [](std::vector<Checkpoint> a, const std::vector<Checkpoint>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // An ending route still counts as animating on the frame that reaches its last point (96 or
    // 192) and stops counting one frame later. The loop never revisits the origin: frame 112 is
    // halfway between kD2 (0, 1, 0) and kD0 (1, 0, 0), at (0.5, 0.5, 0).
    return {
        {"single finishes on the last destination", T::SINGLE, join(outward, {{97, kD2, false}, {130, kD2, false}})},
        {"loop goes on from the last destination to the first", T::LOOP,
         join(outward, {{112, {0.5f, 0.5f, 0}, true}, {128, kD0, true}, {160, kD1, true}, {176, {0.5f, 1, 0}, true}})},
        {"ping-pong retraces to the origin and sets off again", T::PINGPONG,
         join(join(outward, back), {{208, {0.5f, 0, 0}, true}, {224, kD0, true}, {240, {1, 0.5f, 0}, true}})},
        {"ping-pong once finishes at the origin", T::PINGPONGONCE,
         join(join(outward, back), {{193, kOrigin, false}, {230, kOrigin, false}})},
    };
}

class ElementMoveMultipleTest : public testing::AnimatedFixture {
protected:
    // Settings go in through the setup callback, and the walk then starts without a call to Play.
    // Half a second for 32 frames means that a frame lasts 1/64 s.
    ElementMoveMultipleAC& Walker(ELEMENT_ANIMATION_TYPE type) {
        return Make<ElementMoveMultipleAC>([type](ElementMoveMultipleAC& m) {
            m.duration = 0.5f;
            m.curve = Linear();
            m.animationType = type;
            m.SetStartAndEndPositions(kOrigin, {kD0, kD1, kD2});
        });
    }
};

TEST_F(ElementMoveMultipleTest, FollowsEachRoute) {
    for (const Route& route : Routes()) {
        ElementMoveMultipleAC& m = Walker(route.type);
        int frame = 0;
        for (const Checkpoint& c : route.checkpoints) {
            // Steps only the difference, for example 48 - 32 = 16 frames, because the element
            // keeps its state between checkpoints.
            Frames(c.frame - frame);
            frame = c.frame;
            EXPECT_THAT(m.transform().position(), NearVec3(c.position)) << route.name << " @" << c.frame;
            EXPECT_EQ(m.IsAnimating(), c.animating) << route.name << " @" << c.frame;
        }
        // Each route gets an element of its own, so this one is removed before the next is made.
        vexa::DestroyImmediate(&m.gameObject());
    }
}

TEST_F(ElementMoveMultipleTest, StopPlacesTheDestinationItIsHeadingFor) {
    struct Case {
        const char* name;
        ELEMENT_ANIMATION_TYPE type;
        // The count picks the leg: 40 is 8 frames into the second leg, 112 is halfway from kD2
        // back to kD1, and 170 falls between 160 and 192, on the way to the origin.
        int frames;
        Vec3 placed;
    } cases[] = {
        {"second leg out", ELEMENT_ANIMATION_TYPE::SINGLE, 40, kD1},
        {"first leg", ELEMENT_ANIMATION_TYPE::LOOP, 5, kD0},
        {"on the way back", ELEMENT_ANIMATION_TYPE::PINGPONG, 112, kD1},
        {"last leg back", ELEMENT_ANIMATION_TYPE::PINGPONGONCE, 170, kOrigin},
    };
    for (const Case& c : cases) {
        ElementMoveMultipleAC& m = Walker(c.type);
        Frames(c.frames);
        // The position is checked with no further frame, so Stop itself must place the
        // destination.
        m.Stop();
        EXPECT_THAT(m.transform().position(), NearVec3(c.placed)) << c.name;
        vexa::DestroyImmediate(&m.gameObject());
    }
}

TEST_F(ElementMoveMultipleTest, OriginFromTheCurrentPositionOnActivation) {
    ElementMoveMultipleAC& m = Make<ElementMoveMultipleAC>([](ElementMoveMultipleAC& e) {
        e.duration = 0.5f;
        e.curve = Linear();
        // The position set in this same callback, (1, 1, 0), has to become the origin on
        // activation. After 16 of 32 frames the element is then midway to (3, 3, 0), at (2, 2, 0).
        e.setOriginPositionOnEnable = true;
        e.destinyPositions = {Vec3(3, 3, 0)};
        e.transform().SetPosition(Vec3(1, 1, 0));
    });
    EXPECT_THAT(m.originPosition, NearVec3(Vec3(1, 1, 0)));
    Frames(16);
    EXPECT_THAT(m.transform().position(), NearVec3(Vec3(2, 2, 0)));
}

// With an empty destination list the automatic start only logs a warning and leaves the position
// alone.
TEST_F(ElementMoveMultipleTest, WithoutDestinationsPlayDoesNothing) {
    ElementMoveMultipleAC& m = Make<ElementMoveMultipleAC>([](ElementMoveMultipleAC& e) {
        e.curve = Linear();
        e.transform().SetPosition(Vec3(7, 0, 0));
    });
    Frames(5);
    EXPECT_THAT(m.transform().position(), NearVec3(Vec3(7, 0, 0)));
    EXPECT_TRUE(vexa::Log::Contains("no destination", vexa::LogLevel::Warning));
}

class ElementRectMoveMultipleTest : public testing::AnimatedFixture {};

TEST_F(ElementRectMoveMultipleTest, PingPongOnceWalksTheAnchorsOutAndBack) {
    vexa::GameObject& panel = vexa::GameObject::CreateWith<RectTransform>("panel");
    // The second template argument gives the element a RectTransform, which the cast of its
    // transform below relies on.
    auto& s = Make<ElementRectMoveMultipleAC, RectTransform>(
        [](ElementRectMoveMultipleAC& e) {
            e.duration = 0.5f;
            e.curve = Linear();
            e.animationType = ELEMENT_ANIMATION_TYPE::PINGPONGONCE;
            e.originMinAnchor = Vec2(0, 0);
            e.originMaxAnchor = Vec2(0.2f, 0.2f);
            e.destinyMinAnchors = {Vec2(0.4f, 0), Vec2(0.4f, 0.4f), Vec2(9, 9)};  // the unpaired tail is ignored
            e.destinyMaxAnchors = {Vec2(0.6f, 0.2f), Vec2(0.6f, 0.6f)};
        },
        &panel.transform());
    auto& rect = static_cast<RectTransform&>(s.transform());
    struct Check {
        int frame;
        Vec2 min, max;
    } checks[] = {
        {16, {0.2f, 0}, {0.4f, 0.2f}},   {32, {0.4f, 0}, {0.6f, 0.2f}},    {48, {0.4f, 0.2f}, {0.6f, 0.4f}},
        {64, {0.4f, 0.4f}, {0.6f, 0.6f}}, {96, {0.4f, 0}, {0.6f, 0.2f}},    {128, {0, 0}, {0.2f, 0.2f}},
        {129, {0, 0}, {0.2f, 0.2f}},
    };
    int frame = 0;
    for (const Check& c : checks) {
        Frames(c.frame - frame);
        frame = c.frame;
        EXPECT_NEAR(rect.anchorMin().x, c.min.x, 1e-4f) << c.frame;
        EXPECT_NEAR(rect.anchorMin().y, c.min.y, 1e-4f) << c.frame;
        EXPECT_NEAR(rect.anchorMax().x, c.max.x, 1e-4f) << c.frame;
        EXPECT_NEAR(rect.anchorMax().y, c.max.y, 1e-4f) << c.frame;
        // Offsets must stay at zero while the anchors move, or the rectangle would no longer match
        // its anchors.
        EXPECT_NEAR(rect.offsetMin().x, 0.f, 1e-3f) << c.frame;
        EXPECT_NEAR(rect.offsetMax().y, 0.f, 1e-3f) << c.frame;
    }
    EXPECT_FALSE(s.IsAnimating());
}

}  // namespace
}  // namespace pombo
