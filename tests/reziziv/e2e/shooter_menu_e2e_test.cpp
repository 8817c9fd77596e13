// The shooter's way in end to end through the built binary: the hub's tile, the loader, the story on
// the first visit and its skip, a level tile opening the mode chooser, and back to the hub; a second
// visit opens on the level menu.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/run_pombo.h"

namespace pombo {
namespace {

using nlohmann::json;
using testing::DumpedSceneNames;
using testing::ReadFile;
using testing::RunPombo;

bool ShownIn(const std::string& dumpFile, const std::string& name) {
    const json dump = json::parse(ReadFile(dumpFile));
    for (const auto& s : dump["scenes"])
        for (const auto& o : s["objects"])
            if (o["name"] == name && o["activeInHierarchy"].get<bool>()) return true;
    return false;
}

TEST(ShooterMenuEndToEnd, FromTheHubThroughTheStoryToTheModesAndBack) {
    const std::string dir = testing::MakeTempDir("pombo-shooter-e2e");
    const std::string data = testing::MakeTempDir("pombo-shooter-e2e-data");
    const std::string settle = "wait 1\nsettle\n";
    auto run = RunPombo("wait 13\nsettle\n"
                        "tap \"OnGameClick(RezIziv)\"\n" + settle + settle +
                        "dump " + dir + "/story.json\n"
                        "tap Skip\nwait 0.3\n"
                        "dump " + dir + "/menu.json\n"
                        "tap Level1\nwait 0.3\n"
                        "dump " + dir + "/modes.json\n"
                        "tap CloseModes\nwait 0.3\n"
                        "tap ReturnPombo\n" + settle + settle +
                        "dump " + dir + "/hub.json\n",
                        "--consents pipl", data);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(DumpedSceneNames(dir + "/story.json"), std::vector<std::string>{"RezIzivMenu"});
    EXPECT_TRUE(ShownIn(dir + "/story.json", "history"));
    EXPECT_TRUE(ShownIn(dir + "/story.json", "firstSlide"));
    EXPECT_FALSE(ShownIn(dir + "/menu.json", "history"));
    EXPECT_TRUE(ShownIn(dir + "/menu.json", "Level1"));
    EXPECT_FALSE(ShownIn(dir + "/menu.json", "Level2")) << "only level 1 on a fresh install";
    EXPECT_TRUE(ShownIn(dir + "/modes.json", "gameModeUI"));
    EXPECT_EQ(DumpedSceneNames(dir + "/hub.json"), std::vector<std::string>{"MenuScene"});

    // The story was told once: the next visit opens on the levels.
    auto again = RunPombo("wait 2\nsettle\n" + settle + "dump " + dir + "/again.json\n",
                          "--consents pipl --scene Assets/Scenes/DoziVazi/ToyScenes/RezIzivLoader.vexa", data);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(DumpedSceneNames(dir + "/again.json"), std::vector<std::string>{"RezIzivMenu"});
    EXPECT_FALSE(ShownIn(dir + "/again.json", "history"));
    EXPECT_TRUE(ShownIn(dir + "/again.json", "menu"));
}

}  // namespace
}  // namespace pombo
