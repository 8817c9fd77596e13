// The chemistry game end to end through the built binary: from the menu's tile into the hub, into
// the lava lamp and out of it by each of the three ways, with the events the run wrote.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/run_pombo.h"

namespace pombo {
namespace {

using nlohmann::json;
using testing::ReadFile;
using testing::DumpedSceneNames;
using testing::RunPombo;

// Whether the dump shows an object of that name on screen.
bool ShownIn(const std::string& dumpFile, const std::string& name) {
    // Reading the keys of a const json requires them to exist, so the dump must have its scenes,
    // objects and names; text that isn't JSON throws and fails the test.
    const json dump = json::parse(ReadFile(dumpFile));
    // Looks through all scenes in the dump. An inactive object of the same name doesn't end the
    // search, and activeInHierarchy also rules out an object whose parent is hidden.
    for (const auto& s : dump["scenes"])
        for (const auto& o : s["objects"])
            if (o["name"] == name && o["activeInHierarchy"].get<bool>()) return true;
    return false;
}

// "name:parameter=value" for the menu's and the chemistry game's events, in the order written; a
// positive number of seconds reads "seconds".
std::vector<std::string> GameEvents(const std::string& file) {
    std::vector<std::string> out;
    std::string text = ReadFile(file);
    size_t start = 0;
    // Takes the file one line at a time, with one JSON event on each line.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without a line break ends at the end of the text; start then becomes size +
        // 1 and the loop stops.
        if (end == std::string::npos) end = text.size();
        // Skips empty lines, which would make the parser throw.
        if (end > start) {
            json e = json::parse(text.substr(start, end - start));
            std::string name = e["name"];
            // Events of other names are dropped. Several parameters in one event come out in key
            // order, as json keeps objects sorted. A time of zero isn't turned into "seconds" but
            // printed as it stands, so a timer that didn't run shows up as a mismatch.
            if (name == "MenuPrincipal" || name == "VavurOdizezuro")
                for (auto& [key, value] : e["params"].items())
                    out.push_back(name + ":" + key + "=" +
                                  (value.is_string() ? value.get<std::string>() : value.is_number() && value.get<float>() > 0 ? "seconds" : value.dump()));
        }
        start = end + 1;
    }
    return out;
}

TEST(ChemistryEndToEnd, IntoTheLavaLampAndOutByEachWay) {
    const std::string dir = testing::MakeTempDir("pombo-chemistry-e2e");
    // Follows each tap that changes scene: a second is well over the 0.2 s the experiments wait
    // before leaving.
    const std::string leave = "wait 1\nsettle\n";
    // The whole visit is one run with one event log, so a second launch meets whatever the first
    // left behind. The files dumped along the way are read after the run has ended.
    auto run = RunPombo("wait 13\nsettle\n"
                        "tap \"OnGameClick(Chemistry)\"\n" + leave +
                        "dump " + dir + "/hub.json\n"
                        "tap StartLavaLamp\n" + leave +
                        "dump " + dir + "/lamp.json\n"
                        // Pour a little, then back to chemistry from the in-game menu.
                        "tap WaterPress\ntap OilPress\n"
                        "tap OpenMenu\ntap ReturnVavurOdizezuro\n" + leave +
                        "dump " + dir + "/hub2.json\n"
                        "tap StartLavaLamp\n" + leave +
                        // Restart before the end: asked first, then confirmed.
                        "tap OpenMenu\ntap RestartBtn\nwait 0.5\n"
                        "dump " + dir + "/asked.json\n"
                        "tap Restart\n" + leave +
                        "dump " + dir + "/restarted.json\n"
                        "screenshot " + dir + "/lamp.png\n"
                        // Back to the app.
                        "tap OpenMenu\ntap ReturnPombo\n" + leave +
                        "dump " + dir + "/menu.json\n",
                        "--consents pipl");
    // Checked first, with the run's error text, because a run that stopped early would leave the
    // files below missing.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(DumpedSceneNames(dir + "/hub.json"), std::vector<std::string>{"Chemistry"});
    EXPECT_EQ(DumpedSceneNames(dir + "/lamp.json"), std::vector<std::string>{"LavaLamp"});
    EXPECT_EQ(DumpedSceneNames(dir + "/hub2.json"), std::vector<std::string>{"Chemistry"});
    // The popup opens over the running lamp: the scene is unchanged while it asks.
    EXPECT_EQ(DumpedSceneNames(dir + "/asked.json"), std::vector<std::string>{"LavaLamp"});
    EXPECT_TRUE(ShownIn(dir + "/asked.json", "restartAdvice"));
    EXPECT_FALSE(ShownIn(dir + "/restarted.json", "restartAdvice"));
    // The pour button is back, so the restarted lamp is at its first stage.
    EXPECT_TRUE(ShownIn(dir + "/restarted.json", "WaterPress"));
    EXPECT_EQ(DumpedSceneNames(dir + "/restarted.json"), std::vector<std::string>{"LavaLamp"});
    EXPECT_EQ(DumpedSceneNames(dir + "/menu.json"), std::vector<std::string>{"MenuScene"});

    // The hub reports each launch; the lava lamp itself reports nothing.
    EXPECT_EQ(GameEvents(run.eventsFile),
              (std::vector<std::string>{"MenuPrincipal:NombreDelJuego=Chemistry", "VavurOdizezuro:NombreDelJuego=CHE_LAVA",
                                        "VavurOdizezuro:NombreDelJuego=CHE_LAVA"}));
    // A PNG file starts with an eight-byte signature whose second to fourth bytes are the letters
    // PNG. The size check comes first so that there is something after the signature and substr
    // stays in range.
    const std::string png = ReadFile(dir + "/lamp.png");
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST(ChemistryEndToEnd, TheVolcanoAndTheSlimeLeaveThroughTheSameMenu) {
    const std::string dir = testing::MakeTempDir("pombo-chemistry-e2e");
    const std::string leave = "wait 1\nsettle\n";
    // The volcano is left for the hub during play; the slime is restarted through the popup and
    // then left for the app. The volcano's button is ReturnChemistryApp, not the name the lava
    // lamp uses.
    auto run = RunPombo("wait 13\nsettle\n"
                        "tap \"OnGameClick(Chemistry)\"\n" + leave +
                        "tap StartVolcan\n" + leave +
                        "dump " + dir + "/volcan.json\n"
                        "tap OpenMenu\ntap ReturnChemistryApp\n" + leave +
                        "tap StartSlime\n" + leave +
                        "dump " + dir + "/slime.json\n"
                        "tap OpenMenu\ntap RestartBtn\ntap Restart\n" + leave +
                        "dump " + dir + "/slime2.json\n"
                        "tap OpenMenu\ntap ReturnPombo\n" + leave +
                        "dump " + dir + "/menu.json\n",
                        "--consents pipl");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(DumpedSceneNames(dir + "/volcan.json"), std::vector<std::string>{"Volcan"});
    EXPECT_EQ(DumpedSceneNames(dir + "/slime.json"), std::vector<std::string>{"Slime"});
    // Dumped after the confirmed restart, so the slime has been loaded twice by now.
    EXPECT_EQ(DumpedSceneNames(dir + "/slime2.json"), std::vector<std::string>{"Slime"});
    EXPECT_EQ(DumpedSceneNames(dir + "/menu.json"), std::vector<std::string>{"MenuScene"});
    // Unlike the lava lamp, these two report their own ways out, each under its own prefix and
    // with a time above zero. The slime's restart sends SLI_RESTART but no second CHE_SLIME, as
    // that one comes from the hub.
    EXPECT_EQ(GameEvents(run.eventsFile),
              (std::vector<std::string>{"MenuPrincipal:NombreDelJuego=Chemistry", "VavurOdizezuro:NombreDelJuego=CHE_VOLCAN",
                                        "VavurOdizezuro:VOL_RETURN_CHEMISTRY=seconds", "VavurOdizezuro:NombreDelJuego=CHE_SLIME",
                                        "VavurOdizezuro:SLI_RESTART=seconds", "VavurOdizezuro:SLI_RETURN_APPBASE=seconds"}));
}

TEST(ChemistryEndToEnd, FromTheHubBackToTheApp) {
    const std::string dir = testing::MakeTempDir("pombo-chemistry-e2e");
    // Goes into the hub and straight out again, without starting an experiment.
    auto run = RunPombo("wait 13\nsettle\n"
                        "tap \"OnGameClick(Chemistry)\"\nwait 1\nsettle\n"
                        "tap ReturnPombo\nwait 1\nsettle\n"
                        "dump " + dir + "/menu.json\n",
                        "--consents pipl");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(DumpedSceneNames(dir + "/menu.json"), std::vector<std::string>{"MenuScene"});
    // The hub reports leaving under the same parameter as a launch, with text as the value, so no
    // seconds appear here.
    EXPECT_EQ(GameEvents(run.eventsFile), (std::vector<std::string>{"MenuPrincipal:NombreDelJuego=Chemistry",
                                                                     "VavurOdizezuro:NombreDelJuego=CHE_RETURN_POMBO"}));
}

}  // namespace
}  // namespace pombo
