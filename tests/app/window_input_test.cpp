// The real window under an X display: synthetic clicks at several window sizes and in landscape land
// on the button drawn under them, and F12 saves a full-size picture each time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <thread>
#include <nlohmann/json.hpp>

#include "engine/render/image_codec.h"
#include "tests/support/case_names.h"
#include "tests/support/run_pombo.h"
#include "tests/support/window_session.h"

namespace pombo {
namespace {

using nlohmann::json;
using testing::ReadFile;
using testing::WindowSession;

constexpr double kStartSeconds = 60;  // sanitizer builds start slowly
const char* kMenuReady = "Tiene la version correcta de Android";
const char* kMenu = "MenuScene";
const char* kChemistry = "Assets/Scenes/Chemistry/Chemistry.vexa";

void SkipOrFailWithoutDisplay() {
    const std::string missing = WindowSession::MissingPrerequisite();
    if (missing.empty()) return;
    const char* ci = std::getenv("CI");
    if (ci && std::string(ci) == "true") FAIL() << "CI must run the window tests: " << missing;
    GTEST_SKIP() << "window tests skipped: " << missing;
}

struct ScreenPoint {
    float x = 0, y = 0;        // logical pixels, origin top-left
    float width = 0, height = 0;  // the logical screen
};

// Where the headless app draws this object with the same options (the window draws the same frame).
ScreenPoint HeadlessCentreOf(const std::string& object, const std::string& options) {
    const std::string dir = testing::MakeTempDir("pombo-window-dump");
    auto run = testing::RunPombo("wait 1\nsettle\ndump " + dir + "/dump.json\n", options);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const json dump = json::parse(ReadFile(dir + "/dump.json"));
    ScreenPoint p;
    p.width = dump["screen"][0];
    p.height = dump["screen"][1];
    for (const auto& o : dump["scenes"][0]["objects"])
        if (o["name"] == object && o.contains("screen")) {
            p.x = o["screen"][0];
            p.y = o["screen"][1];
            return p;
        }
    ADD_FAILURE() << "no object " << object << " on screen";
    return p;
}

// The logical screen fits the window with bars on two sides, as SDL's logical size draws it.
std::pair<int, int> ToWindow(const ScreenPoint& p, int windowW, int windowH) {
    const float scale = std::min(windowW / p.width, windowH / p.height);
    const float offX = (windowW - p.width * scale) / 2, offY = (windowH - p.height * scale) / 2;
    return {static_cast<int>(std::lround(offX + p.x * scale)), static_cast<int>(std::lround(offY + p.y * scale))};
}

std::vector<json> Events(const std::string& file) {
    std::vector<json> out;
    std::istringstream in(ReadFile(file));
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(json::parse(line));
    return out;
}

struct ClickCase {
    const char* name;
    int width, height;  // the window, as asked
    bool landscape;
    const char* scene;
    const char* button;  // the object clicked
    const char* game;    // what its analytics event names
};
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name << ": " << c.width << "x" << c.height << ", " << c.button; }

class WindowClicks : public ::testing::TestWithParam<ClickCase> {
protected:
    void SetUp() override { SkipOrFailWithoutDisplay(); }
};

TEST_P(WindowClicks, ReachTheButtonDrawnUnderThePointer) {
    const ClickCase& c = GetParam();
    const std::string options =
        std::string("--scene '") + c.scene + "' --consents pipl" + (c.landscape ? " --landscape" : "");
    const ScreenPoint target = HeadlessCentreOf(c.button, options);
    ASSERT_GT(target.width, 0);
    EXPECT_EQ(target.width > target.height, c.landscape);

    WindowSession window(options + " --window-size " + std::to_string(c.width) + "x" + std::to_string(c.height));
    ASSERT_TRUE(window.WaitForWindow(c.width, c.height, kStartSeconds)) << ReadFile(window.logFile());
    if (std::string(c.scene) == kMenu) ASSERT_TRUE(window.WaitForLogLine(kMenuReady, kStartSeconds)) << ReadFile(window.logFile());
    const auto [x, y] = ToWindow(target, c.width, c.height);
    // A click lands before the frame that shows the menu in a slow build; click again until one counts.
    for (int attempt = 0; attempt < 10 && Events(window.eventsFile()).empty(); ++attempt) {
        window.Click(x, y);
        testing::WaitForFile(window.eventsFile(), 2);
    }
    auto events = Events(window.eventsFile());
    ASSERT_FALSE(events.empty()) << "no button took the click at " << x << "," << y << "\n" << ReadFile(window.logFile());
    EXPECT_EQ(events.front()["params"]["NombreDelJuego"], c.game);
}

const ClickCase kClickCases[] = {
    {"HalfSizePortrait", 540, 960, false, kMenu, "OnGameClick(Chemistry)", "Chemistry"},
    {"SmallPortrait", 360, 640, false, kMenu, "OnGameClick(RezazaVezaz)", "RezazaVezaz"},
    {"WideWindowWithBarsAtTheSides", 900, 800, false, kMenu, "OnGameClick(RezIziv)", "RezIziv"},
    {"TallWindowWithBarsAboveAndBelow", 500, 1100, false, kMenu, "OnGameClick(RuvadAdas)", "RuvadAdas"},
    {"Landscape", 960, 540, true, kChemistry, "StartSlime", "CHE_SLIME"},
    {"LandscapeWithBarsAtTheSides", 1280, 540, true, kChemistry, "StartVolcan", "CHE_VOLCAN"},
};

INSTANTIATE_TEST_SUITE_P(Sizes, WindowClicks, ::testing::ValuesIn(kClickCases),
                         vexa::testing::ByName());

class WindowScreenshot : public ::testing::Test {
protected:
    void SetUp() override { SkipOrFailWithoutDisplay(); }
};

// PNG width and height from the header.
std::pair<int, int> PngSize(const std::string& png) {
    auto be = [&](size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    return png.size() > 24 ? std::pair<int, int>{be(16), be(20)} : std::pair<int, int>{0, 0};
}

TEST_F(WindowScreenshot, F12SavesTheFullSizeFrameIntoANewFileEachTime) {
    WindowSession window("--scene MenuScene --consents pipl --window-size 360x640");
    ASSERT_TRUE(window.WaitForWindow(360, 640, kStartSeconds));
    ASSERT_TRUE(window.WaitForLogLine(kMenuReady, kStartSeconds));
    window.Key("F12");
    ASSERT_TRUE(window.WaitForLogLine("screenshot saved: ", 20)) << ReadFile(window.logFile());
    window.Key("F12");
    std::vector<std::filesystem::path> shots;
    for (int i = 0; i < 200 && shots.size() < 2; ++i) {
        shots.clear();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(window.dataDir() + "/screenshots", ec))
            shots.push_back(e.path());
    }
    ASSERT_EQ(shots.size(), 2u) << ReadFile(window.logFile());
    for (const auto& shot : shots) {
        // The file is written before its log line: wait for the line rather than read the log at once.
        EXPECT_TRUE(window.WaitForLogLine("screenshot saved: " + shot.string(), 10)) << ReadFile(window.logFile());
        EXPECT_EQ(PngSize(ReadFile(shot.string())), (std::pair<int, int>{1080, 1920})) << shot;
        // A drawn frame, not an empty framebuffer: several colours.
        const vexa::TexturePtr picture = vexa::LoadImageFile(shot.string());
        ASSERT_NE(picture, nullptr) << shot;
        std::set<uint32_t> colours;
        for (int y = 0; y < picture->height(); y += 16)
            for (int x = 0; x < picture->width(); x += 16) {
                const vexa::Rgba8 p = picture->GetPixel(x, y);
                colours.insert(static_cast<uint32_t>(p.r) << 16 | static_cast<uint32_t>(p.g) << 8 | p.b);
            }
        EXPECT_GT(colours.size(), 3u) << shot;
    }
}

}  // namespace
}  // namespace pombo
