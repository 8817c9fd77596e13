// The shooter's levels end to end through the built binary, entered from the hub's tile through the
// level menu: level 1 in joystick mode played to its end, back to the level menu and the hub, and a
// VR viewer run turned by the gyroscope, shot in both eyes.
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
    // All scenes in the dump are searched and one active match is enough, even if inactive objects
    // share the name. False can mean either inactive or absent, so a check for false does not
    // prove that the object exists.
    for (const auto& scene : dump["scenes"])
        for (const auto& o : scene["objects"])
            if (o["name"] == name && o.value("activeInHierarchy", false)) return true;
    return false;
}

// From the hub through the loader and the first visit's story to the level menu's mode chooser for
// level 1; `mode` is the chooser's button.
std::string ThroughTheMenu(const std::string& mode) {
    // Used twice in a row after the taps that change scene, giving a loading screen in between
    // time to come and go.
    const std::string settle = "wait 1\nsettle\n";
    return "wait 13\nsettle\n"
           "tap \"OnGameClick(RezIziv)\"\n" + settle + settle +
           "tap Skip\nwait 0.3\n"
           "tap Level1\nwait 0.3\n"
           "tap " + mode + "\n" + settle + settle;
}

TEST(ShooterEndToEnd, LevelOneInJoystickModeIsPlayedToItsEndAndLeftForTheLevelMenuAndTheHub) {
    const std::string dir = testing::MakeTempDir("pombo-shooter-e2e");
    const std::string data = testing::MakeTempDir("pombo-shooter-e2e-data");
    // The whole script runs before anything is checked, so each dump is a snapshot of its moment:
    // start, end, level menu and hub. Shoot is held down through the long wait, which has to be
    // enough for the level to end by itself.
    auto run = RunPombo(ThroughTheMenu("SetJoystickAndPlay") +
                        "dump " + dir + "/start.json\n"
                        "tap TutorialReady\n"
                        "press Joystick\n"
                        "move 300 820\n"
                        "wait 1\n"
                        "release\n"
                        "press Shoot\n"
                        "wait 120\n"
                        "release\n"
                        "dump " + dir + "/end.json\n"
                        "tap Menu\n"
                        "wait 1\nsettle\nwait 1\nsettle\n"
                        "dump " + dir + "/levels.json\n"
                        "tap ReturnPombo\n"
                        "wait 1\nsettle\nwait 1\nsettle\n"
                        "dump " + dir + "/hub.json\n",
                        "--consents pipl --frame-dt 0.05", data);
    // Fatal because after a failed run the dumps read below may be missing or incomplete.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(DumpedSceneNames(dir + "/start.json"), (std::vector<std::string>{"DoziVazi1"}));
    EXPECT_TRUE(ActiveIn(dir + "/start.json", "Tutorial")) << "level 1's first play opens on its tutorial";
    EXPECT_EQ(DumpedSceneNames(dir + "/end.json"), (std::vector<std::string>{"DoziVazi1"}));
    // The script doesn't aim, so the outcome is left open. The final event and the state of Level2
    // are then held against whichever screen appeared.
    const bool lost = ActiveIn(dir + "/end.json", "LostUI"), won = ActiveIn(dir + "/end.json", "LevelFinished");
    // Comparing the two flags for inequality fails both when neither end screen is up and when
    // both are.
    EXPECT_NE(lost, won) << "the level ended one way";
    const std::string events = ReadFile(run.eventsFile);
    EXPECT_NE(events.find(lost ? "\"TL_NORMAL_FINAL_LOST_1\"" : "\"TL_NORMAL_FINAL_WIN_1\""), std::string::npos) << events;
    EXPECT_NE(events.find("\"NombreDelNivel\":\"DoziVazi1\""), std::string::npos) << "the level's play time was reported";
    EXPECT_NE(events.find("\"TL_TOUCH\""), std::string::npos) << "the joystick mode was reported";
    EXPECT_EQ(DumpedSceneNames(dir + "/levels.json"), (std::vector<std::string>{"RezIzivMenu"}));
    EXPECT_TRUE(ActiveIn(dir + "/levels.json", "menu"));
    EXPECT_EQ(ActiveIn(dir + "/levels.json", "Level2"), won) << "a win opens level 2";
    EXPECT_EQ(DumpedSceneNames(dir + "/hub.json"), (std::vector<std::string>{"MenuScene"}));
}

// All three channels must be low, so a strongly coloured but dim pixel such as (10, 10, 60) is not
// dark.
bool Dark(vexa::Rgba8 c) { return c.r < 30 && c.g < 30 && c.b < 30; }

TEST(ShooterEndToEnd, TheVrViewerShowsTheLevelInTwoEyesAndTurnsWithTheGyroscope) {
    const std::string dir = testing::MakeTempDir("pombo-shooter-vr");
    const std::string data = testing::MakeTempDir("pombo-shooter-vr-data");
    // The gyroscope line is a quaternion with 0.7071 as the sine and cosine of 45 degrees, half of
    // a 90 degree turn about the vertical axis. Two frames follow so that the turn reaches the
    // picture before it is taken.
    auto run = RunPombo(ThroughTheMenu("SetVR") +
                        "wait 1\n"
                        "screenshot " + dir + "/ahead.png\n"
                        "gyro 0 0.7071 0 0.7071\n"
                        "frames 2\n"
                        "screenshot " + dir + "/turned.png\n"
                        "dump " + dir + "/vr.json\n",
                        "--consents pipl", data);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(DumpedSceneNames(dir + "/vr.json"), (std::vector<std::string>{"DoziVazi1VR"}));
    const vexa::TexturePtr ahead = vexa::LoadImageFile(dir + "/ahead.png");
    const vexa::TexturePtr turned = vexa::LoadImageFile(dir + "/turned.png");
    ASSERT_NE(ahead, nullptr);
    ASSERT_NE(turned, nullptr);
    // The pixel positions below are worked out for a 1920 by 1080 picture split into two halves of
    // 960, so another size has to stop the test.
    ASSERT_EQ(turned->width(), 1920);
    ASSERT_EQ(turned->height(), 1080);
    int changed = 0;
    for (int eye = 0; eye < 2; ++eye) {
        // The middle of each half: 480 for the left eye and 1440 for the right.
        const int cx = 480 + eye * 960;
        // Four pixels in from the top left of each half, at x = 4 and x = 964, lies outside the
        // round lens image and has to stay black.
        EXPECT_TRUE(Dark(turned->GetPixel(eye * 960 + 4, 4))) << "lens corner of eye " << eye;
        EXPECT_FALSE(Dark(turned->GetPixel(cx, 300))) << "the room in eye " << eye;
        // Both eyes see the same room: their middles match closely.
        const vexa::Rgba8 l = turned->GetPixel(480, 300), r = turned->GetPixel(1440, 300);
        // The eyes look from slightly different places, so a difference of up to 24 out of 255 is
        // accepted.
        EXPECT_NEAR(l.r, r.r, 24);
        EXPECT_NEAR(l.b, r.b, 24);
        // The grid has 18 rows and 13 columns for each eye, 468 points in all. Needing more than
        // 100 of them to change asks for over a fifth of the view, so plain stretches of wall that
        // look alike before and after are tolerated.
        for (int y = 100; y < 1000; y += 50)
            for (int x = cx - 300; x <= cx + 300; x += 50) changed += ahead->GetPixel(x, y) != turned->GetPixel(x, y);
    }
    EXPECT_GT(changed, 100) << "a quarter turn of the phone turns the view";
    EXPECT_FALSE(ActiveIn(dir + "/vr.json", "GameplayUI")) << "the normal HUD is off in the viewer";
}

}  // namespace
}  // namespace pombo
