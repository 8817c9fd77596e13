// The AR view: the carousel, the pet on a printed picture the tracker finds and loses in the camera's
// picture, free mode with the fingers, and the photo with its share.
#include <filesystem>

#include "engine/camera/camera_system.h"
#include "engine/camera/web_cam_texture.h"
#include "engine/core/prefs.h"
#include "engine/device/share_sheet.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/image_codec.h"
#include "engine/tracking/image_tracking_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "pets/ar/pt_camera_renderer.h"
#include "pets/ar/pt_icon_selector.h"
#include "pets/ar/pt_move_mesh_full.h"
#include "pets/ar/pt_share_ar.h"
#include "tests/pets/pets_camera_picture.h"
#include "tests/pets/pets_test_fixture.h"
#include "tests/support/case_names.h"

namespace pombo::testing {
namespace {

// Runs the AR scene on a still picture in place of a real camera. The constructor writes a picture
// with a print in it and makes it the camera's source, so tests start with the print in view;
// CameraSees later swaps the picture under the running scene. OpenAR must come before the
// accessors, which reach the scene's live objects, and Track moves frames forward in step with the
// camera and tracker workers. The tests drive the carousel, the printed-card and free modes, the
// photo and the backdrop, then read the result from the scene's components.
class PetsArTest : public PetsTest {
protected:
    // The check is non-fatal because GoogleTest's fatal assertions return from the function, which
    // a constructor does not allow.
    PetsArTest() {
        picturePath_ = (scratch_.path() / "camera.png").string();
        EXPECT_TRUE(vexa::SavePng(*CameraPicture(true), picturePath_));
        vexa::CameraSystem::Install(engine()).SetCameraOption(picturePath_);
    }

    // The preference has to be written before the scene loads, since the scene takes its starting
    // pet from it.
    void OpenAR(int lastPet = 0) {
        vexa::Prefs::SetInt("PT_LASTCHAR", lastPet);
        ASSERT_NE(engine().LoadSceneNow(scenes::kPetsAR), nullptr);
        Step(2);
    }
    PT_ShareAR& ar() { return *PT_ShareAR::instance; }
    PT_IconSelector& selector() { return *ar().iconSelector; }
    PT_CameraRenderer& backdrop() { return FindAny<PT_CameraRenderer>(); }

    // Frames with the camera's and the tracker's background work finished in between.
    void Track(int frames) {
        // The order matters: the camera's picture is ready before the frame runs, and the tracker
        // has finished before the next one. Without the waits, the number of frames needed would
        // depend on the machine's speed. Either part may be absent, hence the null checks.
        for (int i = 0; i < frames; ++i) {
            if (backdrop().webcam) backdrop().webcam->WaitForSource();
            Step();
            if (auto* tracking = vexa::ImageTrackingSystem::Find()) tracking->WaitForTracking();
        }
    }
    // What the camera sees from now on.
    void CameraSees(bool withPrint) {
        // The picture is edited in place, so whatever already holds the live texture shows the new
        // content. The copy's length comes from the source, so the live picture must be at least
        // as large; the camera's file was made by the same function, at 640 by 480.
        const vexa::TexturePtr now = CameraPicture(withPrint);
        backdrop().livePicture()->Edit([&](std::span<vexa::Rgba8> px) { std::copy(now->pixels().begin(), now->pixels().end(), px.begin()); });
    }
    // Free mode has a pet too, so its existence is not enough: the parent must be the anchor of
    // printed picture 0, the one CameraPicture pastes.
    bool PetOnPrint() { return ar().actualPet && ar().actualPet->transform().parent() == &ar().packAR[0]->transform(); }
    bool ScanHintsShown() { return Shown(ar().scanUI[0]); }

    std::string picturePath_;
};

// The top buttons' words read with room to spare, and the buttons stay on screen apart from each other.
TEST_F(PetsArTest, TheTopButtonsKeepTheirWordsClearOfTheirEdges) {
    OpenAR();
    constexpr float kRoom = 40.f;  // free on each side of the words
    vexa::GameObject* tracker = vexa::GameObject::Find("EnableDisableTracker");
    ASSERT_NE(tracker, nullptr);
    const auto* rect = tracker->GetComponent<vexa::RectTransform>();
    const vexa::Text* words = tracker->GetComponentInChildren<vexa::Text>();
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->text, "Con o sin tarjeta");
    // With 40 free on both sides, words 300 wide need a button at least 380 wide.
    EXPECT_LE(words->preferredWidth() + 2 * kRoom, rect->rect().width);
    // Corner 0 is the bottom left and corner 2 the top right, in the same units as the screen
    // size.
    const auto corners = rect->GetWorldCorners();
    const auto back = vexa::GameObject::Find("ReturnPetsScene")->GetComponent<vexa::RectTransform>()->GetWorldCorners();
    EXPECT_LE(corners[2].x, static_cast<float>(vexa::Screen::width()));
    EXPECT_LE(corners[2].y, static_cast<float>(vexa::Screen::height()));
    EXPECT_GT(corners[0].x, back[2].x) << "the tracker button reaches the back button";
}

TEST_F(PetsArTest, EnteringWithTheLastPetFiveStartsTheCarouselAtTwentyFive) {
    OpenAR(5);
    StepSeconds(0.6);
    // The carousel holds the 20 pets twice, in slots 0 to 39, and starts in the second copy: pet 5
    // sits at 5 + 20 = 25.
    EXPECT_EQ(selector().scrollIndex, 25);
    EXPECT_EQ(ar().petActiveIndex, 5);
    // Slots are 181 wide and the grid moves left as the index grows, so slot 25 puts it at -4525.
    EXPECT_FLOAT_EQ(selector().gridX(), -181.f * 25);
    EXPECT_FALSE(ar().actualPet) << "image mode with no picture in view shows no pet";
    EXPECT_TRUE(ScanHintsShown());
}

TEST_F(PetsArTest, ADragToTheFarLeftJumpsByTwentyWithoutChangingThePet) {
    OpenAR(3);
    StepSeconds(0.6);
    // Enter and Exit bracket the move as a finger's drag would; the snap to a slot follows the
    // Exit.
    selector().ManualScrollEnter();
    // Forty slots have 39 steps between them, so 4/39 of the way is exactly slot 4.
    selector().scrollRect->SetHorizontalNormalizedPosition(4.f / 39.f);
    selector().ManualScrollExit();
    // The move has two stages. First the carousel settles on slot 4 and picks pet 4; later it
    // jumps to slot 24, which shows the same pet because 24 - 20 = 4.
    StepSeconds(0.35);
    EXPECT_EQ(selector().scrollIndex, 4);
    EXPECT_EQ(ar().petActiveIndex, 4);
    StepSeconds(0.6);
    EXPECT_EQ(selector().scrollIndex, 24) << "wrapped into the second copy";
    EXPECT_FLOAT_EQ(selector().gridX(), -181.f * 24);
    EXPECT_EQ(ar().petActiveIndex, 4);
}

// A scroll position from 0 to 1 and the slot it must give in a carousel of two copies.
struct PositionCase {
    const char* name;
    float normalized;
    int position;
};

class CarouselPosition : public ::testing::TestWithParam<PositionCase> {};

TEST_P(CarouselPosition, RoundsHalvesToEven) {
    EXPECT_EQ(PT_IconSelector::PositionAt(GetParam().normalized, 20), GetParam().position);
}

// The position is multiplied by 39 and rounded: 0.5 gives 19.5 and so 20, 20.5 goes down to 20,
// 21.5 goes up to 22. The case at 20.5 is the one that tells this from rounding halves up, which
// would give 21.
INSTANTIATE_TEST_SUITE_P(Pets, CarouselPosition,
                         ::testing::Values(PositionCase{"HalfWay", 0.5f, 20}, PositionCase{"TwentyAndAHalf", 20.5f / 39.f, 20},
                                           PositionCase{"TwentyOneAndAHalf", 21.5f / 39.f, 22}, PositionCase{"Start", 0.f, 0},
                                           PositionCase{"End", 1.f, 39}),
                         vexa::testing::ByName());

TEST_F(PetsArTest, APrintInViewTakesThePetAndLosingItBringsTheHintsBack) {
    OpenAR(2);
    StepSeconds(1.1);
    // The condition itself runs a tracked frame on each poll, so the wait moves the camera and the
    // tracker forward and does not just look at them.
    ASSERT_TRUE(StepUntil([&] {
        Track(1);
        return PetOnPrint();
    }, 60)) << "the print was found";
    EXPECT_EQ(ar().actualPet->name(), pets::PetObjectName(2));
    EXPECT_TRUE(ar().trackerInCamera);
    EXPECT_FALSE(ScanHintsShown());

    CameraSees(false);
    ASSERT_TRUE(StepUntil([&] {
        Track(1);
        return !ar().actualPet;
    }, 60)) << "the print was lost";
    EXPECT_FALSE(ar().trackerInCamera);
    EXPECT_TRUE(ScanHintsShown());
}

TEST_F(PetsArTest, BackToImageModeWhileThePrintIsSeenWaitsForItToBeFoundAgain) {
    OpenAR(1);
    StepSeconds(1.1);
    ASSERT_TRUE(StepUntil([&] {
        Track(1);
        return PetOnPrint();
    }, 60));
    // The print is still in view here, so leaving image mode has to take the pet off its anchor.
    ar().EnableDisableTracker();
    Step();
    ASSERT_TRUE(ar().actualPet);
    EXPECT_EQ(ar().actualPet->transform().parent(), nullptr) << "free mode: the pet stands in front of the camera";
    ar().EnableDisableTracker();
    // Five tracked frames with the print in plain view bring no pet: a pet is placed when the
    // print goes from lost to found, not while it merely stays seen. That is why the print is
    // taken away and shown again below.
    Track(5);
    EXPECT_FALSE(ar().actualPet) << "no pet until the print is found again";
    CameraSees(false);
    ASSERT_TRUE(StepUntil([&] {
        Track(1);
        return !ar().trackerInCamera;
    }, 60));
    CameraSees(true);
    EXPECT_TRUE(StepUntil([&] {
        Track(1);
        return PetOnPrint();
    }, 60));
}

TEST_F(PetsArTest, ChoosingAPetWithNoPrintInViewOnlyChangesTheChoice) {
    OpenAR(0);
    // ChangePet takes a carousel slot, not a pet: slot 27 lies in the second copy and means pet 27
    // - 20 = 7.
    ar().ChangePet(27);
    EXPECT_EQ(ar().petActiveIndex, 7);
    EXPECT_FALSE(ar().actualPet);
}

TEST_F(PetsArTest, InFreeModeOneFingerTurnsThePetAndTwoPinchIt) {
    OpenAR(0);
    // Track waits for the camera's source, so its picture is there before CameraSees writes over
    // it.
    Track(2);
    CameraSees(false);  // a print in view would take the pet
    ar().EnableDisableTracker();
    Step();
    vexa::Transform& pet = ar().actualPet->transform();
    // Kept to prove later that the reference above still belongs to the pet on show.
    const vexa::GameObject* shown = ar().actualPet.get();
    const vexa::Vec2 at{540, 1100};  // clear of the carousel and the buttons
    // A diagonal drag, so that one gesture turns the pet about both axes.
    Drag(at, at + vexa::Vec2(150, 120), 0.3, 0.0);
    const vexa::Vec3 turned = pet.eulerAngles();
    // The remainder folds the angle into -180 to 180. A pet turned by -0.5 degrees may read as
    // 359.5, which would otherwise pass for a large turn.
    EXPECT_GT(std::abs(std::remainder(turned.y, 360.f)), 1.f) << "about the vertical axis";
    EXPECT_GT(std::abs(std::remainder(turned.x, 360.f)), 1.f) << "about the horizontal axis";

    // Two fingers moving far apart: the scale grows to its limit.
    auto& input = engine().input();
    input.FeedTouchDown(0, at - vexa::Vec2(20, 0));
    input.FeedTouchDown(1, at + vexa::Vec2(20, 0));
    Step();
    // The gap between the fingers grows by 16 a frame, from 40 to 2440. That is far more than the
    // limit needs, so the final scale shows the clamp and not the length of the gesture.
    for (int i = 1; i <= 150; ++i) {
        input.FeedTouchMove(0, at - vexa::Vec2(20.f + 8.f * i, 0));
        input.FeedTouchMove(1, at + vexa::Vec2(20.f + 8.f * i, 0));
        Step();
    }
    input.FeedTouchUp(0);
    input.FeedTouchUp(1);
    Step();
    // Fatal, because the next line reads through the reference taken before the gestures.
    ASSERT_EQ(ar().actualPet.get(), shown) << "the same pet all along";
    EXPECT_FLOAT_EQ(pet.localScale().x, 2.5f);
}

TEST_F(PetsArTest, ThePhotoHoldsTheViewAndTheShareSendsIt) {
    OpenAR(0);
    Track(10);
    ar().Cuchao();
    StepSeconds(0.1);
    EXPECT_TRUE(Shown(ar().shareUI));
    EXPECT_EQ(ar().arCamera->targetTexture, nullptr) << "the camera draws to the screen again";
    const vexa::TexturePtr photo = ar().cameraRenderer->texture();
    size_t lit = 0;
    // A pixel counts when it is opaque and at least one channel is above 20, so a blank or nearly
    // black photo fails.
    for (const vexa::Rgba8& p : photo->pixels()) lit += p.a == 255 && (p.r > 20 || p.g > 20 || p.b > 20);
    EXPECT_GT(lit, photo->pixels().size() / 2) << "the camera's picture is in the photo";

    // The history is reached through a static call and may already hold shares, so the test counts
    // from here.
    const size_t shares = vexa::ShareSheet::history().size();
    Tap("Share");
    ASSERT_EQ(vexa::ShareSheet::history().size(), shares + 1);
    EXPECT_EQ(vexa::ShareSheet::history().back().file, PT_ShareAR::PhotoPath());
    const vexa::TexturePtr sent = vexa::LoadImageFile(PT_ShareAR::PhotoPath());
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->GetPixel(270, 480), photo->GetPixel(270, 480));
    // Photo and share arrive under the same event name and differ by parameter key, so the keys
    // are counted.
    int photos = 0, shared = 0;
    for (const auto& e : analytics().sent())
        if (e.name == "RuvadAdas") {
            photos += e.params.count("PT_PHOTO") > 0;
            shared += e.params.count("PT_SHARE") > 0;
        }
    EXPECT_EQ(photos, 1);
    EXPECT_EQ(shared, 1);
    Tap("CancelCuchao");
    EXPECT_FALSE(Shown(ar().shareUI));
}

TEST_F(PetsArTest, TheBackdropTakesAStillAndPlaysAgainForAnother) {
    OpenAR(0);
    Track(3);
    PT_CameraRenderer& camera = backdrop();
    ASSERT_TRUE(camera.isPlaying());
    EXPECT_TRUE(camera.isCorrected);
    EXPECT_EQ(camera.cameraMesh->GetComponent<vexa::MeshRenderer>()->material(0).mainTexture(), camera.livePicture());
    camera.TakeFoto();
    ASSERT_TRUE(camera.testTexture);
    EXPECT_TRUE(camera.havePhoto);
    EXPECT_FALSE(camera.isPlaying());
    // The source is a still picture, so the live picture can be compared with the photo after the
    // fact.
    EXPECT_EQ(camera.testTexture->GetPixel(100, 100), camera.livePicture()->GetPixel(100, 100));
    const vexa::TexturePtr first = camera.testTexture;
    // A second call while a photo is held must keep the very same texture, not make an equal one.
    camera.TakeFoto();
    EXPECT_EQ(camera.testTexture, first) << "one still until it is taken again";
    camera.RepeatFoto();
    EXPECT_TRUE(camera.isPlaying());
    EXPECT_FALSE(camera.havePhoto);
    camera.OkPhoto();
    // The release is not checked at once but after a short wait. The local handle may keep the
    // texture itself alive; what must become empty is the component's field.
    StepSeconds(0.3);
    EXPECT_FALSE(camera.testTexture) << "released once kept";
}

}  // namespace
}  // namespace pombo::testing
