// The stereo view from a headless script: a scene that loads the viewer, turned by `gyro`, shot by
// `screenshot`.
#include <gtest/gtest.h>

#include <sstream>

#include "app/app_host.h"
#include "app/headless_driver.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/image_codec.h"
#include "engine/render/sprite_renderer.h"
#include "engine/vr/vr_device.h"
#include "tests/support/run_pombo.h"

namespace pombo {
namespace {

using namespace vexa;

// Asks for the viewer when the scene starts, as a level's camera rig does.
class ViewerRequest : public Component {
public:
    void Start() override {
        if (VrDevice* device = VrDevice::Find()) device->LoadDeviceByName(VrDevice::kCardboard);
    }
};

void BuildViewerScene(Scene&) {
    GameObject& head = GameObject::Create("Head");
    head.SetTag(Camera::kMainCameraTag);
    head.AddComponent<Camera>().backgroundColor = Color::White();
    head.AddComponent<ViewerRequest>();
    // A red board a quarter turn to the right of where the head starts.
    GameObject& board = GameObject::Create("Board");
    board.transform().SetPosition(Vec3(6, 0, 0));
    board.transform().SetEulerAngles(Vec3(0, 90, 0));
    board.transform().SetLocalScale(Vec3(4, 4, 1));
    auto& sprite = board.AddComponent<SpriteRenderer>();
    sprite.sprite = Sprite::FromTexture(Texture::Make(10, 10, {255, 255, 255, 255}), "white", 10.f);
    sprite.color = Color(0.9f, 0.1f, 0.1f, 1);
}

bool Reddish(Rgba8 c) { return c.r > 180 && c.g < 80 && c.b < 80; }

TEST(VrViewDriver, AScriptTurnsTheViewerAndShootsBothEyes) {
    const std::string dir = testing::MakeTempDir("pombo-vr");
    AppOptions options;
    options.headless = true;
    options.dataDir = dir + "/data";
    options.offline = true;
    options.scene = "AnimationShowcase";
    AppHost host(options);
    ASSERT_TRUE(host.Boot());
    host.engine().catalogue().AddBuildScene("ViewerCheck", BuildViewerScene);

    std::ostringstream out, err;
    HeadlessDriver driver(host, out, err);
    driver.SetScreenshotWriter([&host](const std::string& path, std::string* error) { return host.SaveScreenshot(path, error); });
    std::istringstream script("load ViewerCheck\nframes 2\nscreenshot " + dir + "/ahead.png\n"
                              "gyro 0 0.7071 0 0.7071\nframes 1\nscreenshot " + dir + "/turned.png\n"
                              "load AnimationShowcase\nframes 2\n");
    ASSERT_EQ(driver.Run(script, false), 0) << err.str();

    const TexturePtr ahead = LoadImageFile(dir + "/ahead.png");
    const TexturePtr turned = LoadImageFile(dir + "/turned.png");
    ASSERT_NE(ahead, nullptr);
    ASSERT_NE(turned, nullptr);
    ASSERT_EQ(turned->width(), 1920) << "the viewer turns the screen to landscape";
    ASSERT_EQ(turned->height(), 1080);
    for (int eye = 0; eye < 2; ++eye) {
        const int cx = 480 + eye * 960;
        EXPECT_FALSE(Reddish(ahead->GetPixel(cx + 60, 540))) << "eye " << eye;
        EXPECT_TRUE(Reddish(turned->GetPixel(cx + 60, 540))) << "eye " << eye;
        EXPECT_LT(turned->GetPixel(eye * 960 + 5, 5).r, 20) << "lens corner of eye " << eye;
    }
    // The layer stays on across scenes until it is told "None".
    EXPECT_TRUE(VrDevice::Find()->active());
    VrDevice::Find()->LoadDeviceByName(VrDevice::kNone);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
}

}  // namespace
}  // namespace pombo
