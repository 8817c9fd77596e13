// The bundled room and printed pictures: the files are there, the schemes differ, and the tracker
// finds each printed picture in a camera picture of a cluttered table, and only that one.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/core/game_object.h"
#include "engine/render/image_codec.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/palette.h"
#include "engine/tracking/target_matcher.h"
#include "pets/common/pet_models.h"
#include "tests/engine/tracking/tracking_test_scene.h"
#include "tests/support/case_names.h"
#include "tests/support/engine_fixture.h"
#include "tools/pet_models/content_files.h"

namespace pombo::pets {
namespace {

using namespace vexa;
namespace fs = std::filesystem;

// Checks the room and the printed pictures from file to use. The room test builds the room inside
// an engine scene and looks at its wall and floor, while the scheme and print tests call the
// content functions directly, with no engine fixture. Bundled turns a content file name into a
// full path for the checks on files, and SamePixels tells two wall pictures apart. The sighting
// cases paste one print into a generated frame, run the matcher over it and compare the reported
// pose with the one used for pasting.
std::string Bundled(const std::string& file) { return (fs::path(PetsContentDir()) / file).string(); }

// The sizes are compared first because this form of std::equal reads as many pixels from b as a
// holds; a smaller b would be read past its end.
bool SamePixels(const Texture& a, const Texture& b) {
    return a.width() == b.width() && a.height() == b.height() && std::equal(a.pixels().begin(), a.pixels().end(), b.pixels().begin(), [](Rgba8 x, Rgba8 y) {
               return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
           });
}

class PetRoomTest : public vexa::testing::EngineTest {
protected:
    void SetUp() override { engine().CreateEmptyScene("Room"); }
};

TEST_F(PetRoomTest, TheRoomIsAWallBehindThePetAndAFloorUnderIt) {
    EXPECT_TRUE(fs::is_regular_file(Bundled(petart::RoomModelFile())));
    GameObject& room = CreateRoom();
    Transform* wall = room.transform().Find("Wall");
    Transform* floor = room.transform().Find("Floor");
    // Fatal checks, because the lines below go through these pointers.
    ASSERT_NE(wall, nullptr);
    ASSERT_NE(floor, nullptr);
    auto* wallRenderer = wall->gameObject().GetComponent<MeshRenderer>();
    auto* floorRenderer = floor->gameObject().GetComponent<MeshRenderer>();
    ASSERT_NE(wallRenderer, nullptr);
    ASSERT_NE(floorRenderer, nullptr);
    ASSERT_GE(wallRenderer->materialCount(), 1);
    ASSERT_GE(floorRenderer->materialCount(), 1);
    EXPECT_NE(wallRenderer->sharedMaterial()->mainTexture(), nullptr);
    // Behind a pet standing at the origin, facing the camera in front of it.
    EXPECT_GT(wall->position().z, 1.f);
    // For a unit vector, z below -0.99 leaves about 8 degrees of tilt away from the axis.
    EXPECT_LT((wall->rotation() * Vec3s::back).z, -0.99f);
    EXPECT_NEAR(floor->position().y, 0.f, 1e-4f);
}

TEST(PetRoomSchemes, FiveDifferentWallsAndFiveBrightFloors) {
    std::set<uint32_t> floors;
    for (int s = 0; s < kRoomSchemeCount; ++s) {
        EXPECT_TRUE(fs::is_regular_file(Bundled(petart::WallPictureFile(s)))) << s;
        const TexturePtr wall = WallPicture(s);
        ASSERT_NE(wall, nullptr);
        EXPECT_GT(wall->width(), 0);
        // Comparing with the lower schemes covers each pair once: scheme 3 is held against 0, 1
        // and 2.
        for (int t = 0; t < s; ++t) EXPECT_FALSE(SamePixels(*wall, *WallPicture(t))) << "schemes " << s << " and " << t;
        const Color c = FloorColor(s);
        const Rgba8 floor{c.R8(), c.G8(), c.B8(), c.A8()};
        // Red, green and blue are packed into one number. Alpha stays out, so floors that differ
        // in alpha alone would count as one colour.
        floors.insert(floor.r << 16 | floor.g << 8 | floor.b);
        // The match is exact to the byte, against the primary colour or one of the game colours.
        bool inPalette = floor.r == palette::kPrimary.r && floor.g == palette::kPrimary.g && floor.b == palette::kPrimary.b;
        for (Rgba8 g : palette::kGameColors) inPalette |= floor.r == g.r && floor.g == g.g && floor.b == g.b;
        EXPECT_TRUE(inPalette) << "floor " << s << " is not one of the palette's bright colours";
        EXPECT_EQ(floor.a, 255);
    }
    // Two schemes with the same floor would leave the set smaller than the scheme count.
    EXPECT_EQ(floors.size(), static_cast<size_t>(kRoomSchemeCount));
    // An index just outside the range, on either side, falls back to scheme 0. The handles are
    // compared here, not the pixels.
    EXPECT_EQ(WallPicture(-1), WallPicture(0));
    EXPECT_EQ(WallPicture(kRoomSchemeCount), WallPicture(0));
}

TEST(PrintedPictures, BundledForTheTrackerAndAtA4PrintSize) {
    std::set<std::string> names;
    for (int i = 0; i < kTrackedPictureCount; ++i) {
        names.insert(TrackedPictureName(i));
        // The side limit has to stay above the print's 3508 pixel height, or the size checks below
        // could not see the full picture.
        const TexturePtr print = LoadImageFile(Bundled(petart::PrintPictureFile(i)), nullptr, {.maxSide = 4096});
        ASSERT_NE(print, nullptr) << petart::PrintPictureFile(i);
        // A4 at 300 dots per inch: 210 mm / 25.4 * 300 gives 2480, and 297 mm gives 3508.
        EXPECT_EQ(print->width(), 2480);
        EXPECT_EQ(print->height(), 3508);
        const TexturePtr tracked = TrackedPicture(i);
        ASSERT_NE(tracked, nullptr);
        EXPECT_EQ(tracked->name(), TrackedPictureName(i));
        // The same picture: the print's proportions, and the tracker can learn it.
        EXPECT_NEAR(static_cast<float>(tracked->height()) / tracked->width(), 3508.f / 2480.f, 0.01f);
        // A fresh matcher for each picture, so that the result depends on this picture alone.
        TargetMatcher matcher;
        EXPECT_TRUE(matcher.AddTarget(TrackedPictureName(i), *tracked, 0.21f)) << "too plain for the tracker";
    }
    EXPECT_EQ(names.size(), static_cast<size_t>(kTrackedPictureCount));
}

// One placement of one print. The pose is used twice, to paste the picture and as the expected
// answer, and picture is the index of the one target that must be found.
struct SightingCase {
    const char* name;
    int picture;
    vexa::testing::PastePose pose;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SightingCase. It makes a failure show the case's name instead of raw bytes.
void PrintTo(const SightingCase& c, std::ostream* os) { *os << c.name; }

class PrintedPictureSightingTest : public ::testing::TestWithParam<SightingCase> {};

// A sheet of A4 21 cm wide held in front of a phone camera, everything else on the table clutter.
TEST_P(PrintedPictureSightingTest, TheTrackerFindsThatPictureAndNoOther) {
    // The matcher and the paste must agree on this width: distance is worked out from the known
    // size, so a target registered at half the width would seem half as far away.
    constexpr float kWidth = 0.21f;
    const CameraIntrinsics camera = CameraIntrinsics::FromFieldOfView(1280, 720, 60.f);
    TargetMatcher matcher;
    // All the pictures are registered, not just the pasted one, so that a false match on another
    // can show up.
    for (int i = 0; i < kTrackedPictureCount; ++i) ASSERT_TRUE(matcher.AddTarget(TrackedPictureName(i), *TrackedPicture(i), kWidth));
    const SightingCase& c = GetParam();
    TexturePtr frame = vexa::testing::ShapesPicture(1280, 720, 4242, 150);
    const TexturePtr picture = TrackedPicture(c.picture);
    vexa::testing::Paste(*frame, *picture, vexa::testing::PasteHomography(*picture, kWidth, c.pose, camera));
    const auto seen = matcher.Match(GrayFrame::FromPixels(frame->width(), frame->height(), frame->pixels().data()), camera);
    // There is one result per target, found or not, in the order of adding. That lets index i
    // stand for picture i below.
    ASSERT_EQ(seen.size(), static_cast<size_t>(kTrackedPictureCount));
    for (int i = 0; i < kTrackedPictureCount; ++i) {
        EXPECT_EQ(seen[i].name, TrackedPictureName(i));
        EXPECT_EQ(seen[i].found, i == c.picture) << seen[i].name;
    }
    const Vec3 at = seen[c.picture].pose.position;
    // The allowed error is 5% of the distance: 2.5 cm for a sheet at 0.5 m, 4 cm at 0.8 m.
    EXPECT_LT(glm::length(at - c.pose.EnginePosition()), 0.05f * glm::length(c.pose.EnginePosition()));
}

using vexa::testing::PastePose;
// A picture is pasted only if a case here names it, so a new print needs its own entries. The
// names become part of the test names and must be unique.
INSTANTIATE_TEST_SUITE_P(Pets, PrintedPictureSightingTest,
                         ::testing::Values(SightingCase{"PawStraightOn", 0, PastePose{0, 0, {0, 0, 0.5f}}},
                                           SightingCase{"PawTiltedOnTheTable", 0, PastePose{45, 0, {0.02f, 0.03f, 0.45f}}},
                                           SightingCase{"StarTurned", 1, PastePose{0, 30, {-0.05f, 0, 0.5f}}},
                                           SightingCase{"StarFarAway", 1, PastePose{20, 0, {0, 0, 0.8f}}},
                                           SightingCase{"HeartTilted", 2, PastePose{35, 15, {0.04f, -0.02f, 0.5f}}},
                                           SightingCase{"HeartClose", 2, PastePose{0, 0, {0, 0, 0.38f}}}),
                         vexa::testing::ByName());

}  // namespace
}  // namespace pombo::pets
