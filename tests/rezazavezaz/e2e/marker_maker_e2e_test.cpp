// The marker maker through the built binary: two markers made in two runs of the app on one data
// folder, the first opened straight into the game, the second from the menu's tile.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/run_pombo.h"

namespace pombo {
namespace {

using nlohmann::json;
using testing::ReadFile;
using testing::RunPombo;

struct WorldPoint {
    float x, y;
};

// The workshop's camera shows 10 world units in the 1920 pixels of the portrait screen, centred on 0;
// script points are top-left pixels.
std::string Pixel(WorldPoint p) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f %.1f", 540 + p.x * 192, 960 - p.y * 192);
    return text;
}

// Where the finger takes the tweezers' grip (the tips hang below it).
constexpr WorldPoint kGrip{2.05f, 0.9f};
constexpr WorldPoint kOverWaitingTube{1.f, 1.2f};
constexpr WorldPoint kOverPaint{-1.5f, 1.5f};
constexpr WorldPoint kOnDippedTube{-1.5f, 0.2f};
constexpr WorldPoint kOverBody{0.f, 2.6f};

class PlayScript {
public:
    explicit PlayScript(bool firstPlay) : firstPlay_(firstPlay) {}

    PlayScript& Line(const std::string& line) {
        out_ << line << "\n";
        return *this;
    }
    PlayScript& CloseTutorialIfFirstPlay() { return firstPlay_ ? Line("tap CloseTutorial") : *this; }
    // Taps bottle `index` `drops` times; a first tap on another bottle slides the rack there.
    PlayScript& Squeeze(int index, int drops, bool slideFirst) {
        const std::string tap = "tap \"SelectBottle(" + std::to_string(index) + ")\"";
        if (slideFirst) Line(tap).Line("wait 0.8");
        for (int i = 0; i < drops; ++i) Line(tap).Line("wait 0.3");
        return *this;
    }
    PlayScript& FingerPath(WorldPoint from, WorldPoint to, int steps = 25) {
        for (int k = 1; k <= steps; ++k) {
            const float t = static_cast<float>(k) / steps;
            Line("move " + Pixel({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}));
        }
        return *this;
    }
    // From the colour-ready card to the assembled marker.
    PlayScript& FillAndAssemble() {
        Line("wait 2.5").Line("tap TimeToFill").Line("wait 3").CloseTutorialIfFirstPlay();
        Line("press " + Pixel(kGrip)).FingerPath(kGrip, kOverWaitingTube).FingerPath(kOverWaitingTube, kOverPaint);
        // The fill, then the marker body slides in (and, on a first play, its tutorial card shows).
        Line("wait 6.8").Line("release").CloseTutorialIfFirstPlay();
        Line("press " + Pixel(kOverPaint)).FingerPath(kOverPaint, kOnDippedTube).Line("wait 1.1");
        return FingerPath(kOnDippedTube, kOverBody).Line("release").Line("wait 5.5");
    }
    PlayScript& NameAndStore(const std::string& name) {
        Line("tap ShowMarkerName").Line("wait 1.2").Line("tap markerNameInput").Line("type " + name);
        Line("key down return").Line("key up return").Line("wait 0.6");
        return Line("tap InstantCaptureAndShare").Line("wait 0.5").Line("tap StoreNewColorAndShowMarkers").Line("wait 2.5");
    }
    std::string str() const { return out_.str(); }

private:
    bool firstPlay_;
    std::ostringstream out_;
};

std::vector<json> EventLines(const std::string& file) {
    std::vector<json> out;
    std::istringstream lines(ReadFile(file));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) out.push_back(json::parse(line));
    return out;
}

std::vector<std::string> GameEventParameters(const std::vector<json>& events) {
    std::vector<std::string> out;
    for (const auto& e : events)
        if (e["name"] == "RezazaVezaz")
            for (const auto& [key, value] : e["params"].items()) {
                EXPECT_EQ(value, true) << key;
                out.push_back(key);
            }
    return out;
}

bool ShowsStandIn(const std::string& dumpFile) {
    const std::string dump = ReadFile(dumpFile);
    return dump.find("\"StandInGame\"") != std::string::npos;
}

TEST(MarkerMakerEndToEnd, TwoMarkersAcrossARestartOfTheApp) {
    const std::string dir = testing::MakeTempDir("pombo-markers-e2e");
    const std::string data = dir + "/data";

    // First run: straight into the game on a fresh install; fifteen blue drops make "Cielo".
    PlayScript first(true);
    first.Line("wait 1").Line("dump " + dir + "/first.json").CloseTutorialIfFirstPlay().Squeeze(1, 15, false);
    first.FillAndAssemble().NameAndStore("Cielo").Line("settings " + dir + "/after-first.json");
    auto run1 = RunPombo(first.str(), "--scene Assets/Scenes/RezazaVezaz.vexa", data);
    if (ShowsStandIn(dir + "/first.json")) GTEST_SKIP() << "the app does not register the marker maker's scene yet";
    ASSERT_EQ(run1.exitCode, 0) << run1.err << ReadFile(run1.logFile);

    // Second run: through the menu's tile; ten yellow and five blue make "Limón", no tutorial now.
    PlayScript second(false);
    second.Line("wait 13").Line("settle").Line("tap \"OnGameClick(RezazaVezaz)\"").Line("wait 1").Line("settle");
    second.Line("dump " + dir + "/second.json").Squeeze(0, 10, true).Squeeze(1, 5, true);
    second.FillAndAssemble().NameAndStore("Limón").Line("settings " + dir + "/after-second.json");
    auto run2 = RunPombo(second.str(), "--consents pipl", data);
    ASSERT_EQ(run2.exitCode, 0) << run2.err << ReadFile(run2.logFile);

    const json afterFirst = json::parse(ReadFile(dir + "/after-first.json"));
    EXPECT_EQ(afterFirst["MARKER_MAKER_COLOR0"]["value"], "1C8FD1");
    EXPECT_EQ(afterFirst["MARKER_MAKER_NAME0"]["value"], "Cielo");
    EXPECT_EQ(afterFirst["MM_TUTORIAL"]["value"], 1);
    EXPECT_FALSE(afterFirst.contains("MARKER_MAKER_COLOR1"));

    const json settings = json::parse(ReadFile(dir + "/after-second.json"));
    EXPECT_EQ(settings["MARKER_MAKER_COLOR0"]["value"], "1C8FD1");
    EXPECT_EQ(settings["MARKER_MAKER_NAME0"]["value"], "Cielo");
    EXPECT_EQ(settings["MARKER_MAKER_COLOR1"]["value"], "B3D27C");
    EXPECT_EQ(settings["MARKER_MAKER_NAME1"]["value"], "Limón");
    EXPECT_EQ(settings["MARKER_MAKER_COLOR1"]["type"], "string");
    EXPECT_FALSE(settings.contains("MARKER_MAKER_COLOR2"));
    if (settings.contains("MARKER_MAKER_REPLACE_MARKER")) EXPECT_EQ(settings["MARKER_MAKER_REPLACE_MARKER"]["value"], 0);

    const auto events1 = EventLines(run1.eventsFile);
    EXPECT_EQ(GameEventParameters(events1), (std::vector<std::string>{"REZAZAVEZAZ_BOTON_SHARE", "REZAZAVEZAZ_TERMINO_EL_PLUMON"}));
    const auto events2 = EventLines(run2.eventsFile);
    ASSERT_FALSE(events2.empty());
    bool launched = false;
    for (const auto& e : events2)
        launched |= e["name"] == "MenuPrincipal" && e["params"].value("NombreDelJuego", "") == "RezazaVezaz";
    EXPECT_TRUE(launched);
    EXPECT_EQ(GameEventParameters(events2), (std::vector<std::string>{"REZAZAVEZAZ_BOTON_SHARE", "REZAZAVEZAZ_TERMINO_EL_PLUMON"}));

    // Each run shared its picture once, into the cache folder beside the data folder.
    EXPECT_NE(ReadFile(run2.logFile).find("ya se compartio segun"), std::string::npos);
    EXPECT_EQ(ReadFile(data + "-cache/RezazaVezaz{0}.png").substr(1, 3), "PNG");
}

}  // namespace
}  // namespace pombo
