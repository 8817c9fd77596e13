// The app end to end through the built binary: start-up loader, menu, a game and back.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/run_pombo.h"

namespace pombo {
namespace {

using nlohmann::json;
using testing::ReadFile;
using testing::DumpedSceneNames;
using testing::RunPombo;

// Reads a file of one JSON value per line. Blank lines are skipped, and a last line without a line
// break still counts; a malformed line makes json::parse throw, which fails the test.
std::vector<json> EventLines(const std::string& file) {
    std::vector<json> out;
    std::string text = ReadFile(file);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) out.push_back(json::parse(text.substr(start, end - start)));
        // Steps over the line break. When the last line has none, end is the text's size, so start
        // passes it and the loop stops.
        start = end + 1;
    }
    return out;
}

TEST(HubEndToEnd, LaunchMenuGameAndBackToTheMenu) {
    // One run dumps the scene at four moments, and the checks follow once it has ended. The first
    // dump comes before any wait, to catch the loader while it is still up.
    std::string dir = testing::MakeTempDir("pombo-hub-e2e");
    auto run = RunPombo("dump " + dir + "/0.json\n"
                        "wait 13\n"
                        "settle\n"
                        "dump " + dir + "/1.json\n"
                        "tap \"OnGameClick(Chemistry)\"\n"
                        "wait 1\n"
                        "settle\n"
                        "dump " + dir + "/2.json\n"
                        "tap ReturnPombo\n"
                        "wait 1\n"
                        "settle\n"
                        "dump " + dir + "/3.json\n"
                        "screenshot " + dir + "/menu.png\n",
                        "--consents pipl");
    // An assertion that stops the test, because everything below reads files the run should have
    // written.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(DumpedSceneNames(dir + "/0.json"), (std::vector<std::string>{"Intro"}));
    EXPECT_EQ(DumpedSceneNames(dir + "/1.json"), (std::vector<std::string>{"MenuScene"}));
    EXPECT_EQ(DumpedSceneNames(dir + "/3.json"), (std::vector<std::string>{"MenuScene"}));
    auto inGame = DumpedSceneNames(dir + "/2.json");
    // Exactly one scene: the game has to replace the menu, not load on top of it.
    ASSERT_EQ(inGame.size(), 1u);
    EXPECT_EQ(inGame[0], "Chemistry");

    // The menu built every tile of the bundled catalogue.
    int tiles = 0;
    const json menu = json::parse(ReadFile(dir + "/1.json"));
    // rfind with position 0 can match only at the start of the name, so this counts the objects
    // whose name begins with the tile prefix.
    for (const auto& o : menu["scenes"][0]["objects"])
        if (o["name"].get<std::string>().rfind("OnGameClick(", 0) == 0) ++tiles;
    EXPECT_EQ(tiles, 5);

    auto events = EventLines(run.eventsFile);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front()["name"], "MenuPrincipal");
    EXPECT_EQ(events.front()["params"]["NombreDelJuego"], "Chemistry");
    std::string log = ReadFile(run.logFile);
    // Each message is searched for on its own, so their order in the log does not matter.
    for (const char* line : {"message: El menu ya se cargo asincronamente", "message: Analytics OK", "message: todo bien con el consent",
                             "message: Abriendo Menu", "message: Iniciando Menu Principal", "message: Tiene la version correcta de Android",
                             "message: La escena es: Chemistry"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    std::string png = ReadFile(dir + "/menu.png");
    // A PNG file opens with an eight-byte signature whose second to fourth bytes spell PNG. The
    // size check also keeps substr from throwing on an empty file.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST(HubEndToEnd, OfflineShowsTheNoNetworkPopupAndItsButtonQuits) {
    std::string dir = testing::MakeTempDir("pombo-hub-offline");
    auto run = RunPombo("wait 13\nsettle\ndump " + dir + "/d.json\ntap ButtonAccept\nwait 5\ndump " + dir + "/after.json\n",
                        "--offline");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    bool popup = false;
    const json dump = json::parse(ReadFile(dir + "/d.json"));
    // popup stays false if the object is not in the dump at all, so a missing popup fails just as
    // a hidden one does.
    for (const auto& o : dump["scenes"][0]["objects"])
        if (o["name"] == "popUpCheckInternetConnection") popup = o["activeInHierarchy"];
    EXPECT_TRUE(popup);
    EXPECT_NE(ReadFile(run.logFile).find("No conectado...mostrar Popup...."), std::string::npos);
    EXPECT_TRUE(ReadFile(dir + "/after.json").empty());  // the app had quit: nothing ran after the tap
}

TEST(HubEndToEnd, TheAnimationShowcaseRunsByName) {
    std::string dir = testing::MakeTempDir("pombo-showcase");
    // The scene is named on the command line, so the run does not have to pass through the menu.
    auto run = RunPombo("wait 0.5\ndump " + dir + "/d.json\nscreenshot " + dir + "/s.png\n", "--scene AnimationShowcase");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(DumpedSceneNames(dir + "/d.json"), (std::vector<std::string>{"AnimationShowcase"}));
}

}  // namespace
}  // namespace pombo
