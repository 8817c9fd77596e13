/*
 * Plays WebCamTexture from sources that need no real camera: the built-in test scenes, a picture
 * file and a video file, each chosen through CameraSystem::SetCameraOption. The option is set
 * before a camera is played or its permission is checked. After Play, the tests drive time through
 * StepCamera and read back the size, the pixels and didUpdateThisFrame. Sources that cannot be
 * opened must end as denied, with a warning in the log and no camera counted as playing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/camera/camera_system.h"
#include "engine/camera/web_cam_texture.h"
#include "engine/render/image_codec.h"
#include "tests/support/case_names.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/test_video.h"

namespace vexa {
namespace {

namespace fs = std::filesystem;
using testing::TestFrameColour;

// Compares red, green and blue within a slack and ignores alpha. Frames read back from a
// compressed video do not keep their exact colours.
bool Near(Rgba8 a, Rgba8 b, int slack = 24) {
    return std::abs(a.r - b.r) <= slack && std::abs(a.g - b.g) <= slack && std::abs(a.b - b.b) <= slack;
}

// The left edge of the orange square on the middle row, or -1.
int SquareLeft(const Texture& t) {
    // The match is exact, which suits the drawn test scene; scanning from the left makes the first
    // hit the square's edge.
    for (int x = 0; x < t.width(); ++x)
        if (t.GetPixel(x, t.height() / 2) == Rgba8{255, 128, 0, 255}) return x;
    return -1;
}

// The members are public because the lambdas in the Unopenable cases reach dir and Write from
// outside the class.
class WebCamTextureTest : public testing::EngineTest {
public:
    void SetUp() override {
        system = &CameraSystem::Install(engine());
        dir = testing::MakeTestDir("pombo-camera");
    }
    void TearDown() override { fs::remove_all(dir); }
    // Waits for the source before each engine step, so that whether a picture arrives depends on
    // the simulated time in dt and not on how fast the source works.
    void StepCamera(WebCamTexture& cam, int frames = 1, double dt = kFrame) {
        for (int i = 0; i < frames; ++i) {
            cam.WaitForSource();
            Step(1, dt);
        }
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        std::string path = dir + "/" + name;
        // Binary mode keeps bytes such as the line ends in a PNG signature as they are. The
        // unnamed stream closes at the end of the statement, so the file is complete before its
        // path is handed out.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    CameraSystem* system = nullptr;
    std::string dir;
};

TEST_F(WebCamTextureTest, WithoutACameraTheTestScenesFaceBothWays) {
    system->SetCameraOption(CameraSystem::kTestSceneOption);
    std::vector<WebCamDevice> all = WebCamTexture::devices();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_FALSE(all[0].isFrontFacing);
    EXPECT_TRUE(all[1].isFrontFacing);
    EXPECT_EQ(WebCamTexture::FirstFacing(true), CameraSystem::kFrontTestScene);
    EXPECT_EQ(WebCamTexture::FirstFacing(false), CameraSystem::kBackTestScene);
    EXPECT_EQ(WebCamTexture::CheckPermission(), CameraPermission::Granted);
}

TEST_F(WebCamTextureTest, TheTestSceneGivesTheRequestedSizeAndMoves) {
    system->SetCameraOption(CameraSystem::kTestSceneOption);
    WebCamTexture cam(CameraSystem::kBackTestScene, 320, 240, 30);
    // Until the first picture arrives the texture has its placeholder size, not the requested one.
    EXPECT_EQ(cam.width(), WebCamTexture::kPlaceholderSide);
    cam.Play();
    ASSERT_TRUE(cam.isPlaying());
    StepCamera(cam);
    EXPECT_TRUE(cam.didUpdateThisFrame());
    EXPECT_EQ(cam.width(), 320);
    EXPECT_EQ(cam.height(), 240);
    EXPECT_EQ(cam.texture()->GetPixel(2, 2), (Rgba8{235, 235, 235, 255})) << "white bar on the left";
    int first = SquareLeft(*cam.texture());
    EXPECT_EQ(first, 0);
    // Fifteen steps of 1/30 make half a second.
    StepCamera(cam, 15, 1.0 / 30);
    EXPECT_GT(SquareLeft(*cam.texture()), first + 50) << "half a crossing later the square is well to the right";
    EXPECT_EQ(cam.GetPixels().size(), 320u * 240u);
}

TEST_F(WebCamTextureTest, NewPicturesComeAtTheRequestedRate) {
    system->SetCameraOption(CameraSystem::kTestSceneOption);
    WebCamTexture cam({}, 64, 48, 30);
    cam.Play();
    std::vector<bool> updates;
    for (int i = 0; i < 6; ++i) {
        StepCamera(cam, 1, 1.0 / 60);
        updates.push_back(cam.didUpdateThisFrame());
    }
    // Steps come at 60 a second and pictures at 30, so every second step brings one. The first
    // step already does, without waiting out an interval.
    EXPECT_EQ(updates, (std::vector<bool>{true, false, true, false, true, false}));
}

TEST_F(WebCamTextureTest, FrontAndBackScenesLookDifferent) {
    system->SetCameraOption(CameraSystem::kTestSceneOption);
    WebCamTexture back(WebCamTexture::FirstFacing(false), 64, 48);
    WebCamTexture front(WebCamTexture::FirstFacing(true), 64, 48);
    back.Play();
    front.Play();
    StepCamera(back);
    EXPECT_TRUE(front.device().isFrontFacing);
    EXPECT_FALSE(back.device().isFrontFacing);
    EXPECT_NE(back.texture()->GetPixel(2, 2), front.texture()->GetPixel(2, 2));
}

TEST_F(WebCamTextureTest, PauseHoldsThePictureAndStopLetsItGo) {
    system->SetCameraOption(CameraSystem::kTestSceneOption);
    WebCamTexture cam({}, 64, 48, 30);
    cam.Play();
    StepCamera(cam, 3, 1.0 / 30);
    cam.Pause();
    EXPECT_FALSE(cam.isPlaying());
    int held = SquareLeft(*cam.texture());
    // A third of a second passes while paused, enough for a running scene to move the square
    // visibly.
    StepCamera(cam, 10, 1.0 / 30);
    EXPECT_FALSE(cam.didUpdateThisFrame());
    EXPECT_EQ(SquareLeft(*cam.texture()), held);
    cam.Play();
    StepCamera(cam, 2, 1.0 / 30);
    EXPECT_TRUE(cam.didUpdateThisFrame());
    cam.Stop();
    EXPECT_EQ(system->playingCount(), 0u);
    // Stop is not final: the same object can be played again and is counted once more.
    cam.Play();
    EXPECT_EQ(system->playingCount(), 1u);
}

TEST_F(WebCamTextureTest, ADestroyedCameraLeavesTheFrame) {
    system->SetCameraOption(CameraSystem::kTestSceneOption);
    {
        WebCamTexture cam({}, 64, 48);
        cam.Play();
        StepCamera(cam);
        EXPECT_EQ(system->playingCount(), 1u);
    }
    EXPECT_EQ(system->playingCount(), 0u);
    // Stepping on after the destructor shows that the engine no longer reaches for the dead
    // camera.
    Step(2);
}

TEST_F(WebCamTextureTest, APictureFileStandsInForTheCamera) {
    // One odd pixel off centre shows a flip or shift: turned upside down, row 4 of 30 would land
    // on row 25. PNG is lossless, so the colours can be compared exactly.
    TexturePtr picture = Texture::Make(40, 30, Rgba8{10, 200, 30, 255});
    picture->SetPixel(3, 4, Rgba8{250, 0, 0, 255});
    std::string path = dir + "/still.png";
    ASSERT_TRUE(SavePng(*picture, path));
    system->SetCameraOption(path);
    std::vector<WebCamDevice> all = WebCamTexture::devices();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].kind, CameraKind::File);
    WebCamTexture cam({}, 640, 480);
    cam.Play();
    StepCamera(cam);
    EXPECT_TRUE(cam.didUpdateThisFrame());
    EXPECT_EQ(cam.width(), 40) << "a file gives its own size";
    EXPECT_EQ(cam.texture()->GetPixel(3, 4), (Rgba8{250, 0, 0, 255}));
    EXPECT_EQ(cam.texture()->GetPixel(20, 20), (Rgba8{10, 200, 30, 255}));
    StepCamera(cam);
    EXPECT_FALSE(cam.didUpdateThisFrame()) << "a still picture arrives once";
}

TEST_F(WebCamTextureTest, AVideoFileStandsInForTheCameraAndLoops) {
    std::string path = dir + "/room.mp4";
    std::string error;
    // Three frames at 10 a second against steps of 0.1 give one frame per step. Seven steps run
    // through the video twice and begin a third round, which shows the wrap from frame 2 to 0 both
    // times.
    ASSERT_TRUE(testing::WriteTestVideo(path, {.frames = 3, .fps = 10}, &error)) << error;
    system->SetCameraOption(path);
    WebCamTexture cam;
    cam.Play();
    ASSERT_TRUE(cam.isPlaying());
    std::vector<int> seen;
    for (int i = 0; i < 7; ++i) {
        StepCamera(cam, 1, 0.1);
        Rgba8 c = cam.texture()->GetPixel(32, 24);
        // Stays -1 when the pixel is near none of the three frame colours, so a wrong picture
        // shows up in the list instead of passing as a frame.
        int shown = -1;
        for (int f = 0; f < 3; ++f)
            if (Near(c, TestFrameColour(f))) shown = f;
        seen.push_back(shown);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
}

struct Unopenable {
    const char* name;
    // A function and not a string, because the test folder is made in SetUp, after the parameter
    // values have been set up. The test calls it with itself to get the finished path.
    std::function<std::string(WebCamTextureTest&)> option;
};
// GoogleTest finds this by its name and arguments and prints the case name in failures instead of
// raw bytes.
void PrintTo(const Unopenable& c, std::ostream* os) { *os << c.name; }

class UnopenableCameraTest : public WebCamTextureTest, public ::testing::WithParamInterface<Unopenable> {};

TEST_P(UnopenableCameraTest, IsReportedAsDeniedWithOneWarning) {
    system->SetCameraOption(GetParam().option(*this));
    WebCamTexture cam;
    // Cleared after construction, so only the lines from Play onwards are counted.
    Log::Clear();
    cam.Play();
    EXPECT_FALSE(cam.isPlaying());
    EXPECT_EQ(cam.permission(), CameraPermission::Denied);
    size_t cameraLines = 0;
    // rfind with position 0 tests whether the text starts with the prefix, and the resulting bool
    // adds 0 or 1. Playing must log one such line, not one for each step that failed.
    for (const LogEntry& e : Log::Entries()) cameraLines += e.text.rfind("Camera ", 0) == 0;
    EXPECT_EQ(cameraLines, 1u);
    EXPECT_TRUE(Log::Contains("denied", LogLevel::Warning));
    // Further steps must not bring the failed camera to life or change its placeholder size.
    StepCamera(cam, 2);
    EXPECT_FALSE(cam.didUpdateThisFrame());
    EXPECT_EQ(cam.width(), WebCamTexture::kPlaceholderSide);
    EXPECT_EQ(system->playingCount(), 0u);
}

// The sources fail at different depths: a path that does not exist, a device that exists but is no
// camera, and files whose name or first bytes look right while the content cannot be decoded.
INSTANTIATE_TEST_SUITE_P(
    Sources, UnopenableCameraTest,
    ::testing::Values(
        Unopenable{"MissingDevice", [](WebCamTextureTest&) { return std::string("/dev/video99"); }},
        Unopenable{"NotADevice", [](WebCamTextureTest&) { return std::string("/dev/null"); }},
        Unopenable{"MissingFile", [](WebCamTextureTest& t) { return t.dir + "/none.png"; }},
        Unopenable{"BrokenPicture", [](WebCamTextureTest& t) { return t.Write("broken.png", "\x89PNG\r\n\x1a\nnot really"); }},
        Unopenable{"NotAVideo", [](WebCamTextureTest& t) { return t.Write("words.mp4", "just words"); }}),
    vexa::testing::ByName());

TEST_F(WebCamTextureTest, APermissionCheckOfAMissingDeviceIsDenied) {
    system->SetCameraOption("/dev/video99");
    EXPECT_EQ(WebCamTexture::CheckPermission(), CameraPermission::Denied);
    // No WebCamTexture exists here, so the warning comes from the permission check itself.
    EXPECT_TRUE(Log::Contains("Camera permission denied", LogLevel::Warning));
}

TEST_F(WebCamTextureTest, AnUnknownCameraNameDoesNotPlay) {
    system->SetCameraOption(CameraSystem::kTestSceneOption);
    // The test scenes are available, so the name alone is the reason for the refusal.
    WebCamTexture cam("Camera that is not there");
    cam.Play();
    EXPECT_FALSE(cam.isPlaying());
    EXPECT_TRUE(Log::Contains("no such camera", LogLevel::Warning));
}

}  // namespace
}  // namespace vexa
