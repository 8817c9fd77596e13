/*
 * Renders whole VR frames and checks what each eye shows: its own view, the head's rotation, the
 * lens and the gaze ring. A test adds a head camera, loads the device and steps once, which builds
 * the rig; only then are the rig's cameras or a rendered frame examined. Rig settings are changed
 * before loading. The left half of a frame belongs to the left eye, and positions inside it are
 * given as fractions or as pixels from that half's centre.
 */
#include "engine/vr/vr_rig.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/image_codec.h"
#include "tests/engine/vr/vr_test_helpers.h"

namespace vexa {
namespace {

constexpr Rgba8 kRed{230, 30, 30, 255};
constexpr Rgba8 kBlue{30, 30, 230, 255};

float DegreesBetween(Vec3 a, Vec3 b) {
    // Rounding can push the dot product slightly past 1, where acos gives NaN, hence the clamp.
    // Normalizing first lets callers pass directions of any length, but not zero.
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.f, 1.f)));
}

Color FromRgba8(Rgba8 c) { return Color::FromBytes(c.r, c.g, c.b, c.a); }

// Turns the result of ColorNear into a plain bool, so that it can be counted and negated as well
// as asserted.
bool Near(Rgba8 a, Rgba8 b, int tolerance = 24) { return static_cast<bool>(ColorNear(a, b, tolerance)); }

class VrRigTest : public testing::VrSceneTest {};

// Eyes 4 units apart, a red block straight ahead of the left eye and a blue one ahead of the
// right: each is far outside the other eye's view.
TEST_F(VrRigTest, EachHalfShowsItsOwnEye) {
    StartVr();
    // Puts the eyes at x = -2 and x = 2. The left eye sees the right block 4 units aside at depth
    // 3, about 53 degrees off its axis.
    device_->rigSettings.eyeSeparation = 4.f;
    AddHead(Color::White());
    AddSprite("left block", Vec3(-2, 0, 3), FromRgba8(kRed), 1.f);
    AddSprite("right block", Vec3(2, 0, 3), FromRgba8(kBlue), 1.f);
    ASSERT_TRUE(device_->LoadDeviceByName(VrDevice::kCardboard));
    Step();
    const TexturePtr frame = RenderFrame();
    ASSERT_EQ(frame->width(), 192);
    EXPECT_TRUE(Near(EyePixel(*frame, VrRig::Left, 0.5f, 0.5f), kRed)) << EyePixel(*frame, VrRig::Left, 0.5f, 0.5f);
    EXPECT_TRUE(Near(EyePixel(*frame, VrRig::Right, 0.5f, 0.5f), kBlue)) << EyePixel(*frame, VrRig::Right, 0.5f, 0.5f);
    // Neither eye sees the other's block anywhere in its half.
    int redInRight = 0, blueInLeft = 0;
    for (int y = 0; y < frame->height(); ++y)
        for (int x = 0; x < frame->width() / 2; ++x) {
            // One loop serves both halves: x runs over the left one, and adding half the width
            // gives the same column in the right.
            blueInLeft += Near(frame->GetPixel(x, y), kBlue) ? 1 : 0;
            redInRight += Near(frame->GetPixel(x + frame->width() / 2, y), kRed) ? 1 : 0;
        }
    EXPECT_EQ(blueInLeft, 0);
    EXPECT_EQ(redInRight, 0);
}

TEST_F(VrRigTest, TheEyesSitEitherSideOfTheHead) {
    StartVr();
    // Half of this goes to each side of the head: 1 - 0.25 = 0.75 and 1 + 0.25 = 1.25 along x.
    device_->rigSettings.eyeSeparation = 0.5f;
    Camera& head = AddHead(Color::White());
    head.transform().SetPosition(Vec3(1, 2, 3));
    head.fieldOfView = 75.f;
    device_->LoadDeviceByName(VrDevice::kCardboard);
    Step();
    VrRig* rig = device_->rig();
    ASSERT_NE(rig, nullptr);
    ASSERT_NE(rig->eyeCamera(VrRig::Left), nullptr);
    ASSERT_NE(rig->eyeCamera(VrRig::Right), nullptr);
    EXPECT_LT(glm::distance(rig->eyeCamera(VrRig::Left)->transform().position(), Vec3(0.75f, 2, 3)), 1e-4f);
    EXPECT_LT(glm::distance(rig->eyeCamera(VrRig::Right)->transform().position(), Vec3(1.25f, 2, 3)), 1e-4f);
    // A value set on the head must carry over to its eyes.
    EXPECT_FLOAT_EQ(rig->eyeCamera(VrRig::Left)->fieldOfView, 75.f);
    // Each eye draws a picture of half the landscape screen.
    EXPECT_EQ(rig->eyeTexture(VrRig::Right)->width(), 960);
    // Half of 1920 by 1080. The eye textures follow the screen, even though the frame read back in
    // the test above is just 192 pixels wide.
    EXPECT_EQ(rig->eyeTexture(VrRig::Right)->height(), 1080);
    // With three cameras in the scene, code that asks for the main one must still get the head.
    EXPECT_EQ(Camera::main(), &head) << "the head stays the main camera";
}

// `forward` needn't have unit length, because DegreesBetween normalizes it.
struct GyroCase {
    const char* name;
    Vec3 attitudeEuler;
    Vec3 forward;  // where the head and both eyes then look
};

class VrGyro : public VrRigTest, public ::testing::WithParamInterface<GyroCase> {};

TEST_P(VrGyro, TheHeadTurnsWithTheDevice) {
    StartVr();
    AddHead(Color::White());
    device_->LoadDeviceByName(VrDevice::kCardboard);
    Step();
    // The first step built the rig at rest; the attitude is fed afterwards and reaches the head
    // and both eyes in the next step.
    engine().input().gyro().FeedAttitude(QuatFromEuler(GetParam().attitudeEuler));
    Step();
    VrRig* rig = device_->rig();
    ASSERT_NE(rig, nullptr);
    EXPECT_LT(DegreesBetween(rig->head()->transform().rotation() * Vec3s::forward, GetParam().forward), 0.1f);
    for (VrRig::Eye eye : {VrRig::Left, VrRig::Right})
        EXPECT_LT(DegreesBetween(rig->eyeCamera(eye)->transform().rotation() * Vec3s::forward, GetParam().forward), 0.1f);
}

// At rest the view is along +z. A yaw of 90 degrees turns that to +x, and a pitch of 45 gives (0,
// -0.71, 0.71), written here as (0, -1, 1).
const GyroCase kGyroCases[] = {
    {"Resting", {0, 0, 0}, {0, 0, 1}},
    {"QuarterTurnRight", {0, 90, 0}, {1, 0, 0}},
    {"QuarterTurnLeft", {0, -90, 0}, {-1, 0, 0}},
    {"TiltDown", {45, 0, 0}, {0, -1, 1}},
};

INSTANTIATE_TEST_SUITE_P(Attitudes, VrGyro, ::testing::ValuesIn(kGyroCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A red block to the right comes into both eyes' middle once the head turns a quarter right.
TEST_F(VrRigTest, TurningTheHeadBringsWhatIsBesideIntoView) {
    StartVr();
    AddHead(Color::White());
    // The block is turned by 90 degrees to face the head; a flat sprite left unturned would be
    // seen edge-on.
    AddSprite("beside", Vec3(5, 0, 0), FromRgba8(kRed), 2.f).transform().SetEulerAngles(Vec3(0, 90, 0));
    device_->LoadDeviceByName(VrDevice::kCardboard);
    Step();
    TexturePtr frame = RenderFrame();
    // Checked before turning, so that the later match can only come from the head's rotation.
    EXPECT_FALSE(Near(EyePixel(*frame, VrRig::Left, 0.5f, 0.5f), kRed));
    engine().input().gyro().FeedAttitude(QuatFromEuler(0, 90, 0));
    Step();
    frame = RenderFrame();
    for (VrRig::Eye eye : {VrRig::Left, VrRig::Right})
        EXPECT_TRUE(Near(EyePixel(*frame, eye, 0.5f, 0.5f), kRed)) << "eye " << eye << ": " << EyePixel(*frame, eye, 0.5f, 0.5f);
}

TEST_F(VrRigTest, TheLensDarkensTheEdgesOfEachEye) {
    StartVr();
    AddHead(Color::White());
    device_->LoadDeviceByName(VrDevice::kCardboard);
    Step();
    const TexturePtr frame = RenderFrame();
    for (VrRig::Eye eye : {VrRig::Left, VrRig::Right}) {
        const Rgba8 centre = EyePixel(*frame, eye, 0.5f, 0.5f);
        EXPECT_TRUE(Near(centre, {255, 255, 255, 255}, 8)) << centre;
        // Two percent in from each corner, where the lens shows nothing and the frame has to be
        // black.
        for (auto [u, v] : {std::pair{0.02f, 0.02f}, {0.98f, 0.02f}, {0.02f, 0.98f}, {0.98f, 0.98f}})
            EXPECT_TRUE(Near(EyePixel(*frame, eye, u, v), {0, 0, 0, 255}, 8)) << "corner " << u << "," << v;
        const Rgba8 top = EyePixel(*frame, eye, 0.5f, 0.02f);
        // The top edge is nearer the centre than the corners, so it must only be clearly darker,
        // by more than 30 levels.
        EXPECT_LT(top.r + 30, centre.r) << "top edge " << top;
    }
}

TEST_F(VrRigTest, TheGazeRingSitsInTheMiddleOfEachEye) {
    // A full-size frame, so that the ring's radius can be used directly as a distance in pixels.
    StartVr(1920, 1080);
    device_->rigSettings.showReticle = true;
    // A black background, so bright pixels come from the ring alone.
    AddHead(Color(0, 0, 0, 1));
    device_->LoadDeviceByName(VrDevice::kCardboard);
    Step();
    const TexturePtr frame = RenderFrame();
    const float r = device_->rigSettings.reticle.radius;
    for (int eye = 0; eye < 2; ++eye) {
        // The middle of each 960-pixel half: x is 480 for the left eye and 1440 for the right.
        const int cx = 480 + eye * 960, cy = 540;
        EXPECT_GT(frame->GetPixel(cx + static_cast<int>(r), cy).r, 180) << "eye " << eye;
        EXPECT_GT(frame->GetPixel(cx, cy - static_cast<int>(r)).r, 180) << "eye " << eye;
        EXPECT_LT(frame->GetPixel(cx, cy).r, 40) << "the ring is hollow";
        // Three radii out is well past the ring, so a filled or oversized disc would fail.
        EXPECT_LT(frame->GetPixel(cx + static_cast<int>(3 * r), cy).r, 40);
    }
}

TEST_F(VrRigTest, TheGazeRingHasADarkEdgeOnALightWall) {
    StartVr(1920, 1080);
    device_->rigSettings.showReticle = true;
    AddHead(Color::White());
    device_->LoadDeviceByName(VrDevice::kCardboard);
    Step();
    const TexturePtr frame = RenderFrame();
    const VrReticleStyle& style = device_->rigSettings.reticle;
    // The middle of the dark outline, which lies outside the ring's stroke. With radius 12,
    // thickness 4 and outline 2 it would be 12 + 2 + 1 = 15 pixels from the centre.
    const int edge = static_cast<int>(style.radius + style.thickness * 0.5f + style.outline * 0.5f);
    for (int eye = 0; eye < 2; ++eye) {
        const int cx = 480 + eye * 960, cy = 540;
        // On white the ring itself can't be told from the wall, so it is the darker pixel at
        // `edge` that shows it is there.
        EXPECT_GT(frame->GetPixel(cx + static_cast<int>(style.radius), cy).r, 230) << "eye " << eye;
        EXPECT_LT(frame->GetPixel(cx + edge, cy).r, 200) << "eye " << eye;
        EXPECT_GT(frame->GetPixel(cx, cy).r, 245) << "the wall shows through the middle";
    }
}

// The column of the darkest pixel along a row of the frame's left half.
int DarkestColumn(const Texture& frame, int row, int from, int to) {
    // Starts above the largest 8-bit value, so the first pixel is taken whatever its colour. On a
    // tie the leftmost column wins, `to` is excluded, and an empty range returns `from`. Red alone
    // is compared, which suffices for black lines on white.
    int best = from, darkest = 1000;
    for (int x = from; x < to; ++x)
        if (frame.GetPixel(x, row).r < darkest) {
            darkest = frame.GetPixel(x, row).r;
            best = x;
        }
    return best;
}

// A straight black line to the right of the left eye's centre: through the lens it bows, its
// upper part drawn nearer the middle than the part level with the centre.
TEST_F(VrRigTest, StraightLinesBendTowardTheLensCentre) {
    // Each eye gets 240 x 270 pixels, so the left one is centred at (120, 135).
    StartVr(480, 270);
    Camera& head = AddHead(Color::White(), true);
    head.orthographicSize = 5.f;
    head.transform().SetPosition(Vec3(0, 0, -10));
    AddSprite("upright", Vec3(2.5f, 0, 0), Color(0, 0, 0, 1)).transform().SetLocalScale(Vec3(0.12f, 12.f, 1));
    // Adds a horizontal line, so the reference image also records how the lens bends that
    // direction.
    AddSprite("level", Vec3(0, 2.5f, 0), Color(0, 0, 0, 1)).transform().SetLocalScale(Vec3(12.f, 0.12f, 1));
    device_->LoadDeviceByName(VrDevice::kCardboard);
    Step();
    const TexturePtr frame = RenderFrame();
    const int centreX = 120, centreY = 135;
    // The search starts 5 pixels right of the centre and ends at the left half's border, so the
    // other eye's line can't be picked up.
    const int atCentre = DarkestColumn(*frame, centreY, centreX + 5, 240);
    const int higher = DarkestColumn(*frame, centreY - 60, centreX + 5, 240);
    EXPECT_GT(atCentre, centreX + 20);
    // Asks for more than 2 pixels of bend, so a shift from rounding alone doesn't pass as
    // curvature.
    EXPECT_LT(higher, atCentre - 2) << "the line's upper part comes in toward the centre";

    const std::string reference = std::string(POMBO_TEST_DATA) + "/render/vr_lens_reference.png";
    // With this variable set the current frame becomes the new reference. The test is then
    // reported as skipped, not passed, since nothing was compared with the image.
    if (std::getenv("POMBO_WRITE_RENDER_REFERENCE")) {
        ASSERT_TRUE(SavePng(*frame, reference));
        GTEST_SKIP() << "wrote " << reference;
    }
    const TexturePtr expected = LoadImageFile(reference);
    ASSERT_NE(expected, nullptr) << reference;
    // Fatal, because the loops below use the same coordinates for both images.
    ASSERT_EQ(expected->width(), frame->width());
    ASSERT_EQ(expected->height(), frame->height());
    // Edges may fall a pixel either way between rasterisers; a line in another place or shape fails.
    int off = 0;
    for (int y = 0; y < frame->height(); ++y)
        for (int x = 0; x < frame->width(); ++x) {
            bool matched = false;
            // Each pixel may match any of the nine reference pixels around its place, within 10
            // levels. Clamping makes border pixels compare with the nearest valid ones.
            for (int dy = -1; dy <= 1 && !matched; ++dy)
                for (int dx = -1; dx <= 1 && !matched; ++dx)
                    matched = ColorNear(frame->GetPixel(x, y),
                                                 expected->GetPixel(std::clamp(x + dx, 0, expected->width() - 1),
                                                                    std::clamp(y + dy, 0, expected->height() - 1)),
                                                 10);
            // `off` grows with each mismatch, but only the first five are printed, so a wholly
            // different picture doesn't flood the output.
            if (!matched && off++ < 5) ADD_FAILURE() << "pixel " << x << "," << y;
        }
    EXPECT_EQ(off, 0);
}

}  // namespace
}  // namespace vexa
