/*
 * Checks the way of a picture from a render camera through a texture into a PNG in the temporary
 * cache folder and on to the share sheet. Each test builds a small scene, triggers the share
 * component and steps time, since the capture waits before it draws. The results are then read
 * back from the file, the share history, the game events and the log. The scene's name matters
 * throughout: it goes into the file name and the subject, and it decides whether an event is sent.
 */
#include "rezazavezaz/share/screenshot_share.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/device/share_sheet.h"
#include "engine/render/camera.h"
#include "engine/render/image_codec.h"
#include "engine/render/sprite_renderer.h"
#include "services/app_links.h"
#include "tests/rezazavezaz/common/mm_test_fixture.h"

namespace pombo {
namespace {

using vexa::Color;
using vexa::GameObject;

// A render camera looking at one coloured square far from everything else, and the share component.
class ScreenshotShareTest : public testing::MarkerAppTest {
protected:
    // Creates the scene first, so that the objects land in it, and steps once at the end, after
    // every field of the component is set. The returned reference and subject_ belong to this
    // scene.
    ScreenshotShare& BuildScene(const std::string& sceneName, int captureWidth = 64, int captureHeight = 48) {
        engine().CreateEmptyScene(sceneName);
        GameObject& square = GameObject::Create("Subject");
        square.transform().SetPosition({100, 0, 0});
        subject_ = &square.AddComponent<vexa::SpriteRenderer>();
        // A white sprite shows its tint unchanged, so the captured pixel can be compared with an
        // exact colour.
        subject_->sprite = vexa::Sprite::FromTexture(vexa::Texture::Make(8, 8, {255, 255, 255, 255}), "white", 1.f);
        subject_->color = Color::Red();
        square.transform().SetLocalScale({20, 20, 1});

        GameObject& cameraGo = GameObject::Create("renderCamera");
        cameraGo.transform().SetPosition({100, 0, -10});
        auto& camera = cameraGo.AddComponent<vexa::Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 5;
        // Blue is never used for the square, so a picture that missed it could not pass for a red
        // or green one.
        camera.backgroundColor = Color::Blue();
        auto cameraRender = vexa::RenderTexture::Make(captureWidth, captureHeight, "cameraRender");
        // The camera draws into the same texture that the component gets as cameraRender; with two
        // different ones the capture would not see the square.
        camera.targetTexture = cameraRender;
        cameraGo.SetActive(false);

        auto& share = GameObject::Create("ScreenshotShare").AddComponent<ScreenshotShare>();
        share.renderCamera = &cameraGo;
        share.cameraRender = cameraRender;
        share.screenShotRender = vexa::RenderTexture::Make(captureWidth, captureHeight, "screenShotRender");
        Step();  // Start takes the scene's name
        return share;
    }
    // The middle works for any picture size: pixel (32, 24) at 64 by 48, pixel (16, 16) at 32 by
    // 32.
    static vexa::Rgba8 Centre(const vexa::Texture& t) { return t.GetPixel(t.width() / 2, t.height() / 2); }

    // Kept so that a test can recolour the square between two captures and tell a new picture from
    // an old one.
    vexa::SpriteRenderer* subject_ = nullptr;
};

TEST_F(ScreenshotShareTest, SharingTwiceOverwritesOneFileAndSendsTwoEvents) {
    auto& share = BuildScene("RezazaVezaz");
    const std::string expected = (std::filesystem::path(vexa::Application::temporaryCachePath()) / "RezazaVezaz{0}.png").string();
    EXPECT_EQ(share.SharedFilePath(), expected);

    share.InstantCaptureAndShare();
    // Long enough for the capture wait and the saving, so the first share is over before the next
    // one starts.
    StepSeconds(0.5);
    ASSERT_TRUE(std::filesystem::exists(expected));
    auto first = vexa::LoadImageFile(expected);
    // Stops here if the file could not be decoded, as the lines below dereference the result.
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 64);
    EXPECT_EQ(first->height(), 48);
    EXPECT_EQ(Centre(*first), (vexa::Rgba8{255, 0, 0, 255}));

    subject_->color = Color::Green();
    share.InstantCaptureAndShare();
    StepSeconds(0.5);
    auto second = vexa::LoadImageFile(expected);
    ASSERT_TRUE(second);
    EXPECT_EQ(Centre(*second), (vexa::Rgba8{0, 255, 0, 255}));  // the same file, the new picture

    std::size_t pictures = 0;
    // Each comparison adds 0 or 1. A total of one shows that the second share left no extra
    // picture under another name.
    for (const auto& entry : std::filesystem::directory_iterator(vexa::Application::temporaryCachePath()))
        pictures += entry.path().extension() == ".png";
    EXPECT_EQ(pictures, 1u);
    EXPECT_EQ(CountEvents("REZAZAVEZAZ_BOTON_SHARE"), 2);

    const auto& history = vexa::ShareSheet::history();
    ASSERT_EQ(history.size(), 2u);
    for (const auto& record : history) {
        EXPECT_EQ(record.file, expected);
        EXPECT_EQ(record.subject, "RezazaVezaz");
        EXPECT_EQ(record.text, "¡Desarrolla también tu creatividad con Tintoya Toys! Visita: " + AppLinks::current().productsUrl);
    }
    EXPECT_EQ(vexa::Log::Count("ya se compartio segun"), 2u);
    EXPECT_FALSE(share.renderCamera->activeSelf());  // the camera only draws while capturing
    EXPECT_FALSE(share.createdTexture);                // the readable copy is let go
}

// Only the event depends on the scene: the picture is still saved and shared, under this scene's
// own name.
TEST_F(ScreenshotShareTest, OtherScenesShareWithoutTheEvent) {
    auto& share = BuildScene("RuvadAdas");
    share.InstantCaptureAndShare();
    StepSeconds(0.5);
    EXPECT_TRUE(GameEvents().empty());
    ASSERT_EQ(vexa::ShareSheet::history().size(), 1u);
    EXPECT_EQ(vexa::ShareSheet::history()[0].subject, "RuvadAdas");
    EXPECT_TRUE(std::filesystem::exists(share.SharedFilePath()));
    EXPECT_EQ(std::filesystem::path(share.SharedFilePath()).filename(), "RuvadAdas{0}.png");
}

TEST_F(ScreenshotShareTest, ScreenShotRefreshesThePictureWithoutSharingAndALaterShareCapturesAgain) {
    auto& share = BuildScene("RezazaVezaz");
    share.ScreenShot();
    StepSeconds(0.2);  // still waiting out the first 0.3 s: nothing captured yet
    EXPECT_FALSE(share.renderCamera->activeSelf());
    // Alpha 0 means that the texture has not been written, since a captured picture is opaque.
    EXPECT_EQ(Centre(*share.screenShotRender->texture()).a, 0);
    // Brings the total to 0.6 s, past the wait.
    StepSeconds(0.4);
    EXPECT_EQ(Centre(*share.screenShotRender->texture()), (vexa::Rgba8{255, 0, 0, 255}));
    EXPECT_FALSE(share.renderCamera->activeSelf());
    EXPECT_TRUE(vexa::ShareSheet::history().empty());
    // ScreenShot stops at the texture: no file, no share and no event.
    EXPECT_FALSE(std::filesystem::exists(share.SharedFilePath()));
    EXPECT_TRUE(GameEvents().empty());

    // If the share reused the earlier capture, the file would still show red.
    subject_->color = Color::Green();
    share.InstantCaptureAndShare();
    StepSeconds(0.5);
    auto shared = vexa::LoadImageFile(share.SharedFilePath());
    ASSERT_TRUE(shared);
    EXPECT_EQ(Centre(*shared), (vexa::Rgba8{0, 255, 0, 255}));
}

TEST_F(ScreenshotShareTest, ACapturedPictureOfAnotherSizeIsScaledIntoTheCopy) {
    auto& share = BuildScene("RezazaVezaz");
    // Swapped after BuildScene, so the camera still draws 64 by 48 while the copy is 32 by 32. The
    // saved file takes the size of the copy.
    share.screenShotRender = vexa::RenderTexture::Make(32, 32, "smaller");
    share.InstantCaptureAndShare();
    StepSeconds(0.5);
    auto shared = vexa::LoadImageFile(share.SharedFilePath());
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->width(), 32);
    EXPECT_EQ(shared->height(), 32);
    EXPECT_EQ(Centre(*shared), (vexa::Rgba8{255, 0, 0, 255}));
}

TEST_F(ScreenshotShareTest, AnUnwritableCacheFolderIsLoggedAndNothingIsShared) {
    auto& share = BuildScene("RezazaVezaz");
    // A plain file where the picture's folder should be.
    std::filesystem::remove_all(vexa::Application::temporaryCachePath());
    // The folder had to go first, as a file cannot be created where a directory stands. The
    // temporary stream closes at the end of this statement, so the file is in place before the
    // capture begins.
    std::ofstream(vexa::Application::temporaryCachePath()) << "not a folder";
    share.InstantCaptureAndShare();
    StepSeconds(0.5);
    EXPECT_TRUE(vexa::Log::Contains("ScreenshotShare: cannot", vexa::LogLevel::Error));
    EXPECT_TRUE(vexa::ShareSheet::history().empty());
    // This line is logged once per completed share, so its absence shows that the failed save
    // ended the process early.
    EXPECT_FALSE(vexa::Log::Contains("ya se compartio segun"));
    EXPECT_EQ(CountEvents("REZAZAVEZAZ_BOTON_SHARE"), 1);  // the button was pressed all the same
}

}  // namespace
}  // namespace pombo
