/*
 * Checks that a flat picture pasted into a synthetic camera frame is found at the pose it was
 * pasted with, and that unsuitable pictures are refused. The fixture holds one target and one
 * camera. Its frame builder pastes the target into a cluttered room and can hand back the
 * homography used, so pose and corners are compared with the values that made the frame. Pictures
 * come from fixed seeds, which keeps the runs repeatable. The last test goes through the tracker
 * instead, where the order is submit, wait until idle, then take the result.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/tracking/image_tracker.h"
#include "engine/tracking/target_matcher.h"
#include "tests/engine/tracking/tracking_test_scene.h"
#include "tests/support/case_names.h"

namespace vexa {
namespace {

using testing::PastePose;

constexpr int kFrameW = 1280, kFrameH = 720;
// Same unit as the pose positions. With a 60 degree vertical field of view the focal length is 360
// / tan(30) = 623.5 pixels, so at distance 0.5 the target is 0.2 * 623.5 / 0.5 = 249 pixels wide
// in the frame.
constexpr float kTargetWidth = 0.2f;

class TargetMatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The refusal tests search the log for a line, so one left by an earlier test must not be
        // there to match.
        Log::Clear();
        Log::ToStderr(false);
        target = testing::ShapesPicture(320, 240, 7);
        camera = CameraIntrinsics::FromFieldOfView(kFrameW, kFrameH, 60.f);
    }
    void TearDown() override { Log::ToStderr(true); }

    // The cluttered room with the target in it at `pose`.
    TexturePtr Frame(const PastePose& pose, glm::dmat3* h = nullptr) {
        // Seed 99 with 120 shapes is also used for the frames without a target, so those differ
        // from this one by the pasted picture alone.
        TexturePtr frame = testing::ShapesPicture(kFrameW, kFrameH, 99, 120);
        glm::dmat3 homography = testing::PasteHomography(*target, kTargetWidth, pose, camera);
        testing::Paste(*frame, *target, homography);
        if (h) *h = homography;
        return frame;
    }
    static GrayFrame Gray(const Texture& t) { return GrayFrame::FromPixels(t.width(), t.height(), t.pixels().data()); }

    TexturePtr target;
    CameraIntrinsics camera;
};

TEST(CameraIntrinsicsTest, FocalLengthFollowsTheFieldOfView) {
    CameraIntrinsics k = CameraIntrinsics::FromFieldOfView(1280, 720, 90.f);
    EXPECT_NEAR(k.fy, 360.f, 1e-3f);  // half the height at 45 degrees
    EXPECT_EQ(k.fx, k.fy);
    EXPECT_EQ(k.cx, 640.f);
    EXPECT_EQ(k.cy, 360.f);
    EXPECT_FALSE(CameraIntrinsics::FromFieldOfView(0, 720).valid());
}

struct PoseCase {
    const char* name;
    PastePose pose;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PoseCase.
void PrintTo(const PoseCase& c, std::ostream* os) { *os << c.name; }

class TargetPoseTest : public TargetMatcherTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(TargetPoseTest, FindsThePastedTargetAndRecoversItsPose) {
    TargetMatcher matcher;
    ASSERT_TRUE(matcher.AddTarget("pack", *target, kTargetWidth));
    const PastePose& pose = GetParam().pose;
    glm::dmat3 h;
    TexturePtr frame = Frame(pose, &h);
    std::vector<TargetSighting> seen = matcher.Match(Gray(*frame), camera);
    // A target that was not found still has a sighting, so the size says nothing about success and
    // found is checked separately.
    ASSERT_EQ(seen.size(), 1u);
    const TargetSighting& s = seen[0];
    ASSERT_TRUE(s.found);
    EXPECT_EQ(s.name, "pack");
    EXPECT_GE(s.inliers, TargetMatcher::kMinInliers);

    const Vec3 expected = pose.EnginePosition();
    // The tolerance grows with distance: 0.01 at 0.5 away, 0.018 at 0.9.
    EXPECT_LT(glm::length(s.pose.position - expected), 0.02f * glm::length(expected))
        << "found " << s.pose.position.x << ", " << s.pose.position.y << ", " << s.pose.position.z;
    EXPECT_LT(Angle(s.pose.rotation, pose.EngineRotation()), 2.f);
    // The printed side faces the camera: the target's up axis points back towards the lens.
    EXPECT_LT((s.pose.rotation * Vec3s::up).z, 0.f);

    // Corners in target pixels, going round from (0, 0), in the order the sighting must list them.
    // For the facing pose at 0.5, (0, 0) lands near frame pixel (515, 266).
    const double corners[4][2] = {{0, 0}, {320, 0}, {320, 240}, {0, 240}};
    for (int i = 0; i < 4; ++i) {
        Vec2 want = testing::Project(h, corners[i][0], corners[i][1]);
        EXPECT_LT(glm::length(s.corners[i] - want), 4.f) << "corner " << i;
    }
}

// The numbers are tilt, turn and position. At 0.9 the target is about 139 frame pixels wide, less
// than half of its own 320, so FarAway also tests matching at a reduced scale.
INSTANTIATE_TEST_SUITE_P(
    Poses, TargetPoseTest,
    ::testing::Values(PoseCase{"FacingTheCamera", {0, 0, {0, 0, 0.5f}}},
                      PoseCase{"LyingBackOnATable", {-35, 0, {0.03f, 0.05f, 0.55f}}},
                      PoseCase{"TurnedAside", {0, 30, {-0.06f, -0.02f, 0.5f}}},
                      PoseCase{"TiltedAndTurnedOffCentre", {25, -20, {0.12f, 0.06f, 0.6f}}},
                      PoseCase{"FarAway", {10, 10, {0, 0, 0.9f}}}),
    vexa::testing::ByName());

TEST_F(TargetMatcherTest, ACoveredTargetIsNotFound) {
    TargetMatcher matcher;
    ASSERT_TRUE(matcher.AddTarget("pack", *target, kTargetWidth));
    glm::dmat3 h;
    TexturePtr frame = Frame({0, 0, {0, 0, 0.5f}}, &h);
    // Found before the patch is drawn, so the miss below can only come from the covering.
    ASSERT_TRUE(matcher.Match(Gray(*frame), camera)[0].found);
    // A hand over the picture: a plain patch larger than the target.
    Vec2 a = testing::Project(h, -20, -20), b = testing::Project(h, 340, 260);
    // The pose has no rotation, so two opposite corners bound the target. With the margin of 20
    // target pixels they project to about (500, 251) and (780, 469), inside the frame, which is
    // why the loop does no clamping.
    for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y)
        for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x) frame->SetPixel(x, y, Rgba8{200, 160, 140, 255});
    EXPECT_FALSE(matcher.Match(Gray(*frame), camera)[0].found);
}

TEST_F(TargetMatcherTest, AFrameWithoutTheTargetFindsNothing) {
    TargetMatcher matcher;
    ASSERT_TRUE(matcher.AddTarget("pack", *target, kTargetWidth));
    TexturePtr room = testing::ShapesPicture(kFrameW, kFrameH, 99, 120);
    EXPECT_FALSE(matcher.Match(Gray(*room), camera)[0].found);
}

TEST_F(TargetMatcherTest, TellsTwoTargetsApart) {
    TargetMatcher matcher;
    TexturePtr other = testing::ShapesPicture(320, 240, 1234);
    ASSERT_TRUE(matcher.AddTarget("pack", *target, kTargetWidth));
    ASSERT_TRUE(matcher.AddTarget("other", *other, kTargetWidth));
    // The temporary frame lives until the end of this full expression, so its pixels outlast the
    // call to Match.
    std::vector<TargetSighting> seen = matcher.Match(Gray(*Frame({0, 10, {0, 0, 0.5f}})), camera);
    // Sightings follow the order in which the targets were added, with the missing one included.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].name, "pack");
    EXPECT_TRUE(seen[0].found);
    EXPECT_EQ(seen[1].name, "other");
    EXPECT_FALSE(seen[1].found);
}

struct RefusedTarget {
    const char* name;
    std::function<TexturePtr()> picture;
    float width;
};
void PrintTo(const RefusedTarget& c, std::ostream* os) { *os << c.name; }

class RefusedTargetTest : public TargetMatcherTest, public ::testing::WithParamInterface<RefusedTarget> {};

// One target is registered first, so a refusal can be seen to leave the existing entry alone: the
// count stays at 1.
TEST_P(RefusedTargetTest, IsRefusedWithALogLine) {
    TargetMatcher matcher;
    ASSERT_TRUE(matcher.AddTarget("taken", *target, kTargetWidth));
    TexturePtr picture = GetParam().picture();
    // The comparison goes through std::string because comparing two char pointers would compare
    // addresses, not text.
    std::string name = std::string(GetParam().name) == "NameTaken" ? "taken" : "new";
    EXPECT_FALSE(matcher.AddTarget(name, *picture, GetParam().width));
    EXPECT_EQ(matcher.targetCount(), 1u);
    EXPECT_TRUE(Log::Contains("Image target " + name + " refused", LogLevel::Error));
}

// Red climbs from 0 to 254 across the width and blue from 0 to 239 down the height, less than or
// just one step per pixel, so there are no edges to detect.
TexturePtr Gradient() {
    TexturePtr t = Texture::Make(320, 240);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) t->SetPixel(x, y, Rgba8{static_cast<uint8_t>(x * 255 / 320), 90, static_cast<uint8_t>(y), 255});
    return t;
}

// NoWidth and NameTaken use the same picture as each other, so what sets them apart is the zero
// width and the repeated name.
INSTANTIATE_TEST_SUITE_P(
    Pictures, RefusedTargetTest,
    ::testing::Values(
        RefusedTarget{"Blank", [] { return Texture::Make(320, 240, Rgba8{255, 255, 255, 255}); }, 0.2f},
        RefusedTarget{"SmoothGradient", Gradient, 0.2f},
        RefusedTarget{"ThreeShapes", [] { return testing::ShapesPicture(320, 240, 5, 3); }, 0.2f},
        RefusedTarget{"Empty", [] { return std::make_shared<Texture>(); }, 0.2f},
        RefusedTarget{"NoWidth", [] { return testing::ShapesPicture(320, 240, 8); }, 0.f},
        RefusedTarget{"NameTaken", [] { return testing::ShapesPicture(320, 240, 8); }, 0.2f}),
    vexa::testing::ByName());

TEST_F(TargetMatcherTest, TheTrackerReportsTheNewestPictureOnly) {
    ImageTracker tracker;
    ASSERT_TRUE(tracker.AddTarget("pack", *target, kTargetWidth));
    TexturePtr with = Frame({0, 0, {0, 0, 0.5f}});
    TexturePtr without = testing::ShapesPicture(kFrameW, kFrameH, 99, 120);
    // Three frames go in with no wait between them. Just the last lacks the target, so a result
    // with nothing found and the last id cannot stem from the earlier two.
    tracker.SubmitFrame(*with, camera);
    tracker.SubmitFrame(*with, camera);
    uint64_t last = tracker.SubmitFrame(*without, camera);
    tracker.WaitIdle();
    EXPECT_FALSE(tracker.working());
    std::optional<TrackingResult> r = tracker.TakeResult();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->frameId, last);
    ASSERT_EQ(r->sightings.size(), 1u);
    EXPECT_FALSE(r->sightings[0].found);
    EXPECT_FALSE(tracker.TakeResult()) << "a result is handed out once";

    // A second round shows that the tracker goes on working after its result was taken and that
    // the earlier miss does not stick.
    last = tracker.SubmitFrame(*with, camera);
    tracker.WaitIdle();
    r = tracker.TakeResult();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->frameId, last);
    EXPECT_TRUE(r->sightings[0].found);
}

}  // namespace
}  // namespace vexa
