// The shooter's levels end to end through the built binary: level 1 in joystick mode played to its end
// and back to the hub, and a VR viewer run turned by the gyroscope, shot in both eyes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/image_codec.h"
#include "tests/support/run_pombo.h"

namespace pombo {
namespace {

using nlohmann::json;
using testing::DumpedSceneNames;
using testing::ReadFile;
using testing::RunPombo;

// Whether the dump holds an active object of that name.
bool ActiveIn(const std::string& dumpFile, const std::string& name) {
    const json dump = json::parse(ReadFile(dumpFile));
    for (const auto& scene : dump["scenes"])
        for (const auto& o : scene["objects"])
            if (o["name"] == name && o.value("activeInHierarchy", false)) return true;
    return false;
}

TEST(ShooterEndToEnd, LevelOneInJoystickModeIsPlayedToItsEndAndLeftForTheHub) {
    const std::string dir = testing::MakeTempDir("pombo-shooter-e2e");
    auto run = RunPombo("load Assets/Scenes/DoziVazi/ToyScenes/DoziVazi1.vexa\n"
                        "wait 1\n"
                        "tap TutorialReady\n"
                        "press Joystick\n"
                        "move 300 820\n"
                        "wait 1\n"
                        "release\n"
                        "press Shoot\n"
                        "wait 120\n"
                        "release\n"
                        "dump " + dir + "/end.json\n"
                        "tap Exit\n"
                        "wait 4\n"
                        "dump " + dir + "/hub.json\n",
                        "--frame-dt 0.05");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(DumpedSceneNames(dir + "/end.json"), (std::vector<std::string>{"DoziVazi1"}));
    const bool lost = ActiveIn(dir + "/end.json", "LostUI"), won = ActiveIn(dir + "/end.json", "LevelFinished");
    EXPECT_NE(lost, won) << "the level ended one way";
    const std::string events = ReadFile(run.eventsFile);
    EXPECT_NE(events.find(lost ? "\"TL_NORMAL_FINAL_LOST_1\"" : "\"TL_NORMAL_FINAL_WIN_1\""), std::string::npos) << events;
    EXPECT_NE(events.find("\"NombreDelNivel\":\"DoziVazi1\""), std::string::npos) << "the level's play time was reported";
    EXPECT_EQ(DumpedSceneNames(dir + "/hub.json"), (std::vector<std::string>{"MenuScene"}));
}

bool Dark(vexa::Rgba8 c) { return c.r < 30 && c.g < 30 && c.b < 30; }

TEST(ShooterEndToEnd, TheVrViewerShowsTheLevelInTwoEyesAndTurnsWithTheGyroscope) {
    const std::string dir = testing::MakeTempDir("pombo-shooter-vr");
    auto run = RunPombo("load DoziVazi1VR\n"
                        "wait 1\n"
                        "screenshot " + dir + "/ahead.png\n"
                        "gyro 0 0.7071 0 0.7071\n"
                        "frames 2\n"
                        "screenshot " + dir + "/turned.png\n"
                        "dump " + dir + "/vr.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const vexa::TexturePtr ahead = vexa::LoadImageFile(dir + "/ahead.png");
    const vexa::TexturePtr turned = vexa::LoadImageFile(dir + "/turned.png");
    ASSERT_NE(ahead, nullptr);
    ASSERT_NE(turned, nullptr);
    ASSERT_EQ(turned->width(), 1920);
    ASSERT_EQ(turned->height(), 1080);
    int changed = 0;
    for (int eye = 0; eye < 2; ++eye) {
        const int cx = 480 + eye * 960;
        EXPECT_TRUE(Dark(turned->GetPixel(eye * 960 + 4, 4))) << "lens corner of eye " << eye;
        EXPECT_FALSE(Dark(turned->GetPixel(cx, 300))) << "the room in eye " << eye;
        // Both eyes see the same room: their middles match closely.
        const vexa::Rgba8 l = turned->GetPixel(480, 300), r = turned->GetPixel(1440, 300);
        EXPECT_NEAR(l.r, r.r, 24);
        EXPECT_NEAR(l.b, r.b, 24);
        for (int y = 100; y < 1000; y += 50)
            for (int x = cx - 300; x <= cx + 300; x += 50) changed += ahead->GetPixel(x, y) != turned->GetPixel(x, y);
    }
    EXPECT_GT(changed, 100) << "a quarter turn of the phone turns the view";
    EXPECT_FALSE(ActiveIn(dir + "/vr.json", "GameplayUI")) << "the normal HUD is off in the viewer";
}

}  // namespace
}  // namespace pombo
