// All twenty pets lit in four rows of five, written as pets_contact_sheet.png to $POMBO_PET_SHEET_DIR
// (or the test's temp folder), so a person can look at them all at once; the test checks each pet
// fills its own cell.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/image_codec.h"
#include "engine/render/light.h"
#include "pets/common/pet_models.h"
#include "tests/engine/render/render_system_test_helpers.h"
#include "tests/support/picture_dir.h"

namespace pombo::pets {
namespace {

using namespace vexa;
namespace fs = std::filesystem;

fs::path SheetDir() { return vexa::testing::PictureDir("POMBO_PET_SHEET_DIR", "pet-sheets"); }

constexpr int kColumns = 5, kRows = 4;
constexpr int kWidth = 1920, kHeight = 1080;  // the landscape screen
constexpr float kViewHalfHeight = 4.2f;
constexpr float kPixelsPerUnit = kHeight / (2.f * kViewHalfHeight);
constexpr float kColumnStep = 2.6f, kRowStep = 2.05f;
constexpr Rgba8 kBackdrop{255, 246, 229, 255};

// Where pet i stands (its feet), in world units.
Vec3 Spot(int i) {
    const int col = i % kColumns, row = i / kColumns;
    return Vec3((col - (kColumns - 1) * 0.5f) * kColumnStep, kViewHalfHeight - 0.1f - (row + 1) * kRowStep + 0.15f, 0.f);
}

class PetContactSheetTest : public vexa::testing::RenderSceneTest {
protected:
    void SetUp() override {
        RenderSceneTest::SetUp();
        Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    }
};

TEST_F(PetContactSheetTest, EveryPetStandsInsideItsOwnCell) {
    StartRendering(kWidth, kHeight);
    Camera& camera = AddOrthoCamera(Color::FromRgba8(kBackdrop));
    camera.orthographicSize = kViewHalfHeight;
    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles(Vec3(35, 25, 0));
    sun.AddComponent<Light>().intensity = 0.8f;
    for (int i = 0; i < kPetCount; ++i) {
        GameObject& pet = CreatePetModel(i);
        pet.transform().SetPosition(Spot(i));
        pet.transform().SetEulerAngles(Vec3(0, -35, 0));  // three quarters: faces, ears and tails
    }
    const TexturePtr frame = RenderFrame();
    ASSERT_EQ(frame->width(), kWidth);
    ASSERT_TRUE(SavePng(*frame, (SheetDir() / "pets_contact_sheet.png").string()));

    const int cellW = static_cast<int>(kColumnStep * kPixelsPerUnit), cellH = static_cast<int>(kRowStep * kPixelsPerUnit);
    for (int i = 0; i < kPetCount; ++i) {
        // The cell from a little under the feet up to the next row's feet.
        const Vec3 feet = Spot(i);
        const int x0 = static_cast<int>(kWidth * 0.5f + (feet.x - kColumnStep * 0.5f) * kPixelsPerUnit);
        const int y0 = static_cast<int>(kHeight * 0.5f - (feet.y - 0.15f + kRowStep) * kPixelsPerUnit);
        int covered = 0, onRim = 0;
        for (int y = y0; y < y0 + cellH; ++y)
            for (int x = x0; x < x0 + cellW; ++x) {
                const bool pet = !ColorNear(frame->GetPixel(x, y), kBackdrop, 6);
                covered += pet;
                onRim += pet && (x < x0 + 3 || x >= x0 + cellW - 3 || y < y0 + 3);
            }
        const float share = static_cast<float>(covered) / (cellW * cellH);
        EXPECT_GT(share, 0.12f) << PetObjectName(i) << " is too small or missing";
        EXPECT_LT(share, 0.75f) << PetObjectName(i) << " is too big";
        EXPECT_EQ(onRim, 0) << PetObjectName(i) << " reaches out of its cell";
    }
}

class PetRoomShotTest : public vexa::testing::RenderSceneTest {};

// The room of each scheme around a pet, seen the way the game looks at it (written as
// pets_room_<scheme>.png beside the contact sheet): the wall fills the top of the view, the floor its bottom, the pet between.
TEST_F(PetRoomShotTest, ThePetStandsInFrontOfTheWallOnTheFloor) {
    StartRendering(540, 960);
    GameObject& eye = GameObject::Create("Main Camera");
    eye.SetTag(Camera::kMainCameraTag);
    eye.transform().SetPosition(Vec3(0, 1.3f, -4.2f));
    eye.transform().SetRotation(LookRotation(Vec3(0, 0.9f, 0) - Vec3(0, 1.3f, -4.2f)));
    Camera& camera = eye.AddComponent<Camera>();
    camera.fieldOfView = 50.f;
    camera.backgroundColor = Color::Black();
    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles(Vec3(35, 25, 0));
    sun.AddComponent<Light>().intensity = 0.8f;
    GameObject& room = CreateRoom();
    MeshRenderer* wall = room.transform().Find("Wall")->gameObject().GetComponent<MeshRenderer>();
    MeshRenderer* floor = room.transform().Find("Floor")->gameObject().GetComponent<MeshRenderer>();
    const int petForScheme[kRoomSchemeCount] = {16, 1, 2, 0, 12};
    for (int s = 0; s < kRoomSchemeCount; ++s) {
        wall->material(0).SetMainTexture(WallPicture(s));
        floor->material(0).SetColor(FloorColor(s));
        GameObject& pet = CreatePetModel(petForScheme[s]);
        const TexturePtr frame = RenderFrame();
        ASSERT_TRUE(SavePng(*frame, (SheetDir() / ("pets_room_" + std::to_string(s) + ".png")).string()));
        const Rgba8 top = frame->GetPixel(20, 20), bottom = frame->GetPixel(270, 940), middle = frame->GetPixel(270, 480);
        EXPECT_FALSE(ColorNear(top, Rgba8{0, 0, 0, 255}, 10)) << "no wall behind the pet, scheme " << s;
        EXPECT_FALSE(ColorNear(bottom, Rgba8{0, 0, 0, 255}, 10)) << "no floor under the pet, scheme " << s;
        // The floor shows its scheme's colour (lit, so only its hue is compared: the strongest channel).
        const Color want = FloorColor(s);
        auto strongest = [](float r, float g, float b) { return r >= g && r >= b ? 0 : (g >= b ? 1 : 2); };
        EXPECT_EQ(strongest(bottom.r, bottom.g, bottom.b), strongest(want.r, want.g, want.b)) << "scheme " << s;
        EXPECT_FALSE(ColorNear(middle, top, 10)) << "no pet in the middle, scheme " << s;
        DestroyImmediate(&pet);
        Step();
    }
}

}  // namespace
}  // namespace pombo::pets
