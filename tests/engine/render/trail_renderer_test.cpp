/*
 * Checks which points a trail keeps as its object moves, how the strip built from them tapers and
 * fades, and how it looks on screen. The fixture sets up a trail with short, known settings and
 * moves its object one frame at a time, since points are gathered as frames are stepped. The tests
 * then read points(), StripPoints() or the rendered frame.
 */
#include "engine/render/trail_renderer.h"

#include <gtest/gtest.h>

#include "tests/engine/render/render_system_test_helpers.h"

namespace vexa {
namespace {

using testing::RenderSceneTest;

class RenderSystemTrailTest : public RenderSceneTest {
protected:
    // The lifetime of 0.5 s and the spacing of 0.1 units are what the point counts in the tests
    // rest on. Start and end widths are equal, so the trail does not taper unless a test changes
    // one.
    TrailRenderer& AddTrail() {
        GameObject& go = GameObject::Create("comet");
        TrailRenderer& trail = go.AddComponent<TrailRenderer>();
        trail.time = 0.5f;
        trail.minVertexDistance = 0.1f;
        trail.startWidth = 0.4f;
        trail.endWidth = 0.4f;
        return trail;
    }
    // Moves the object by `step` each frame.
    void Move(TrailRenderer& trail, Vec3 step, int frames) {
        for (int i = 0; i < frames; ++i) {
            // The position is set before the step, so that the frame sees the object already
            // moved.
            trail.transform().SetPosition(trail.transform().position() + step);
            Step();
        }
    }
};

TEST_F(RenderSystemTrailTest, KeepsPointsAsItMovesAndForgetsOldOnes) {
    TrailRenderer& trail = AddTrail();
    Step();
    ASSERT_EQ(trail.points().size(), 1u);
    // Moves too small to count are not kept.
    Move(trail, Vec3(0.02f, 0, 0), 3);
    // Three moves of 0.02 add up to 0.06, still short of the 0.1 spacing from the last kept point.
    EXPECT_EQ(trail.points().size(), 1u);
    // Half a unit a frame for 20 frames (a third of a second).
    Move(trail, Vec3(0.5f, 0, 0), 20);
    // Each move of 0.5 exceeds the spacing, so 20 points join the first one, and that one is still
    // younger than 0.5 s.
    EXPECT_EQ(trail.points().size(), 21u);
    // Standing still: after the trail's time only nothing older than 0.5 s is left.
    StepSeconds(0.4);
    const size_t left = trail.points().size();
    // The newest point is about 0.4 s old and stays, while the oldest have passed 0.5 s.
    EXPECT_LT(left, 21u);
    EXPECT_GT(left, 0u);
    // The small allowance covers float rounding in the times.
    for (const auto& p : trail.points()) EXPECT_LE(Time::time() - p.time, trail.time + 1e-4f);
    StepSeconds(0.6);
    EXPECT_TRUE(trail.points().empty() || trail.points().size() == 1u);
}

TEST_F(RenderSystemTrailTest, FadesFromTheObjectToTheOldestPoint) {
    TrailRenderer& trail = AddTrail();
    trail.startColor = Color::White();
    trail.endColor = Color::White().WithAlpha(0.f);
    trail.endWidth = 0.f;
    Step();
    Move(trail, Vec3(0.5f, 0, 0), 6);
    const auto strip = trail.StripPoints();
    ASSERT_GE(strip.size(), 2u);
    // The strip starts at the object itself with the full start width; width and alpha may then
    // only fall or stay level.
    EXPECT_EQ(strip.front().position, trail.transform().position());
    EXPECT_FLOAT_EQ(strip.front().width, 0.4f);
    for (size_t i = 1; i < strip.size(); ++i) {
        EXPECT_LE(strip[i].width, strip[i - 1].width);
        EXPECT_LE(strip[i].color.a, strip[i - 1].color.a);
    }
    // Without this a strip of constant width would pass the loop above.
    EXPECT_LT(strip.back().width, 0.4f);
}

TEST_F(RenderSystemTrailTest, DrawsBehindTheObjectAndRestartsWhenEnabledAgain) {
    StartRendering(108, 192);
    AddOrthoCamera(Color::Black());
    TrailRenderer& trail = AddTrail();
    trail.transform().SetPosition(Vec3(-2, 0, 0));
    // Stepping once here puts the first point at x = -2, before the object sets off.
    Step();
    Move(trail, Vec3(0.25f, 0, 0), 12);  // ends at x = 1, within the trail's time
    const TexturePtr frame = render_->ReadScreen();
    // The trail is 0.4 wide, so it reaches 0.2 to each side: the first sample is on it, the second
    // at y = 0.5 is beside it and the third is ahead of the object.
    EXPECT_TRUE(PixelNear(*frame, PainterPoint(Vec3(-1.f, 0, 0)) / 10.f, {255, 255, 255, 255}));
    EXPECT_TRUE(PixelNear(*frame, PainterPoint(Vec3(-1.f, 0.5f, 0)) / 10.f, {0, 0, 0, 255}));
    EXPECT_TRUE(PixelNear(*frame, PainterPoint(Vec3(1.5f, 0, 0)) / 10.f, {0, 0, 0, 255}));
    trail.SetEnabled(false);
    trail.SetEnabled(true);
    EXPECT_TRUE(trail.points().empty());
    trail.emitting = false;
    // Each move is longer than the spacing and would add a point if the trail were emitting.
    Move(trail, Vec3(0.25f, 0, 0), 2);
    EXPECT_TRUE(trail.points().empty());
}

}  // namespace
}  // namespace vexa
