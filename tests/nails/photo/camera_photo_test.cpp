/*
 * Drives the camera panel's photo component over generated camera pictures, with no real camera
 * needed. The fixture installs the camera system and an empty panel; Build then adds the component
 * and steps the engine so that its start has run before a test presses anything. The tests follow
 * one stream from preview to frozen photo and back, the choice of camera, and the two ways in
 * which no picture can be had. Permission requests and log lines are read back from the engine's
 * shared state.
 */
#include "nails/photo/camera_photo.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/camera/camera_system.h"
#include "engine/core/log.h"
#include "engine/device/permissions.h"
#include "engine/ui/raw_image.h"
#include "tests/support/case_names.h"
#include "tests/support/scene_test.h"
#include "ui/kit/scene_kit.h"

namespace pombo::nails {
namespace {

// The camera panel on a canvas, with the two generated cameras (back, then front).
class CameraPhotoTest : public testing::SceneTest {
protected:
    void SetUp() override {
        vexa::CameraSystem::Install(engine()).SetCameraOption(vexa::CameraSystem::kTestSceneOption);
        engine().CreateEmptyScene("Camera");
        vexa::GameObject& canvas = kit::Canvas("Canvas");
        panel_ = &kit::Rect(canvas.transform(), "popUpMenuPrincipalCamara", kit::Place::Fill());
    }
    // The steps let the component's scene start run, including its permission request. Whatever a
    // test wants to refuse or swap must therefore be set before this call.
    CameraPhoto& Build() {
        photo_ = &CameraPhoto::AddTo(*panel_);
        Step(2);
        return *photo_;
    }
    // Euler angles are compared here as signed values: a reading of 270 becomes -90, which is the
    // form the expectations use.
    float DisplayTurn() const {
        float z = photo_->display->transform().localEulerAngles().z;
        return z > 180.f ? z - 360.f : z;
    }

    vexa::GameObject* panel_ = nullptr;
    CameraPhoto* photo_ = nullptr;
};

TEST_F(CameraPhotoTest, TheSceneStartAsksForTheCameraOnlyWhenNotGranted) {
    Build();
    EXPECT_EQ(vexa::Permission::state().requests, std::vector<std::string>{vexa::Permission::kCamera});
    // The first component's request has been answered by now, so a second one starting must leave
    // the list at one entry.
    CameraPhoto::AddTo(kit::Rect(panel_->transform(), "second", kit::Place::Fill()));
    Step(2);
    EXPECT_EQ(vexa::Permission::state().requests.size(), 1u);
}

TEST_F(CameraPhotoTest, ThePreviewTurnsTheDisplayAndThePhotoFreezesIt) {
    CameraPhoto& photo = Build();
    photo.StartStopCamClicked();
    ASSERT_TRUE(photo.tex);
    EXPECT_TRUE(vexa::Log::Contains("camara start"));
    EXPECT_EQ(photo.tex->deviceName(), vexa::CameraSystem::kBackTestScene);
    EXPECT_EQ(photo.tex->requestedWidth(), 1440);
    EXPECT_EQ(photo.tex->requestedHeight(), 1080);
    EXPECT_TRUE(photo.tex->isPlaying());
    EXPECT_EQ(photo.display->texture, photo.tex->texture());
    // The preview adds the stream's own angle to a quarter turn back: a stream reporting 90 would
    // show at 0, one reporting 0 at -90.
    EXPECT_NEAR(DisplayTurn(), photo.tex->videoRotationAngle() - 90.f, 1e-3);
    EXPECT_EQ(photo.display->transform().localScale(), CameraPhoto::kDisplayScale);
    Step(3);
    // Until the source delivers, the stream may still have its placeholder size. A photo taken
    // then would fail the width check below, so the wait and one more step come first.
    photo.tex->WaitForSource();
    Step();

    photo.takeAPhoto();
    ASSERT_TRUE(photo.photo());
    EXPECT_EQ(photo.display->texture, photo.photo());
    EXPECT_EQ(photo.photo()->width(), photo.tex->width());
    EXPECT_EQ(photo.photo()->height(), photo.tex->height());
    EXPECT_GT(photo.photo()->width(), vexa::WebCamTexture::kPlaceholderSide);
    EXPECT_FALSE(photo.tex->isPlaying());
    // The frozen picture is expected at -90 exactly, with no stream angle added, unlike the
    // preview.
    EXPECT_NEAR(DisplayTurn(), -90.f, 1e-3);

    // The same stream comes back live.
    photo.StartStopCamClicked();
    EXPECT_TRUE(vexa::Log::Contains("camara stop"));
    EXPECT_TRUE(photo.tex->isPlaying());
    EXPECT_EQ(photo.display->texture, photo.tex->texture());
}

// With two cameras the index goes 0, 1, 0. A swap made before the first start decides which device
// that start opens.
TEST_F(CameraPhotoTest, SwappingGoesRoundTheCamerasAndTheNextStreamTakesIt) {
    CameraPhoto& photo = Build();
    photo.SwapCamClicked();
    EXPECT_EQ(photo.currentCamIndex, 1);
    photo.StartStopCamClicked();
    EXPECT_EQ(photo.tex->deviceName(), vexa::CameraSystem::kFrontTestScene);
    photo.SwapCamClicked();
    EXPECT_EQ(photo.currentCamIndex, 0);
}

struct FailureCase {
    const char* name;
    bool refusePermission;
    std::string cameraOption;  // empty: the test scenes
    const char* logged;
};

class CameraPhotoFailure : public CameraPhotoTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CameraPhotoFailure, LeavesTheStudioUsableAndSaysWhy) {
    const FailureCase& c = GetParam();
    if (c.refusePermission) vexa::Permission::Refuse(vexa::Permission::kCamera);
    // SetUp has already installed the camera system, so only its option is replaced, and before
    // Build.
    if (!c.cameraOption.empty()) vexa::CameraSystem::Find()->SetCameraOption(c.cameraOption);
    vexa::GameObject& other = kit::Panel(panel_->transform(), "Other", kit::Place::Centered({0, 800}, {200, 100}), vexa::Color::White());
    int taps = 0;
    kit::AddButton(other, [&] { ++taps; });
    CameraPhoto& photo = Build();
    photo.StartStopCamClicked();
    Step(3);
    photo.takeAPhoto();
    photo.StartStopCamClicked();
    Step();
    // Both outcomes are accepted: no stream object at all, or one that exists but does not play.
    EXPECT_FALSE(photo.tex && photo.tex->isPlaying());
    EXPECT_FALSE(photo.photo());
    EXPECT_TRUE(vexa::Log::Contains(c.logged, vexa::LogLevel::Warning));
    Tap("Other");
    EXPECT_EQ(taps, 1);
}

// Each case breaks one thing only: the refused one keeps the test scenes, and the unopenable one
// keeps the permission.
INSTANTIATE_TEST_SUITE_P(
    Failures, CameraPhotoFailure,
    ::testing::Values(FailureCase{"PermissionRefused", true, "", "no hay permiso para usar la camara"},
                      FailureCase{"CameraCannotBeOpened", false, "/nonexistent/camara.png", "la camara no se pudo abrir"}),
    vexa::testing::ByName{});

}  // namespace
}  // namespace pombo::nails
