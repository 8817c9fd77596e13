// Random taps, drags, pinches and keys through the built binary, over the menu and every game:
// nothing may crash, trip a sanitizer, log an error or leave a frame unfinished.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>

#include "tests/support/case_names.h"
#include "tests/support/run_pombo.h"

namespace pombo {
namespace {

using testing::MakeTempDir;
using testing::ReadFile;

struct MonkeyRun {
    int status = -1;  // exit status; 124 or 137 when the run outlived its bound
    std::string out, err, log;
};

// The driver's own bound on a command is no help when a frame never ends, so the whole run has one.
MonkeyRun RunMonkey(const std::string& script) {
    constexpr int kBoundSeconds = 480;
    const std::string work = MakeTempDir("pombo-monkey");
    std::ofstream(work + "/script.pombo") << script;
    const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -s KILL " + std::to_string(kBoundSeconds) + " '" +
                            POMBO_BINARY + "' --headless --script '" + work + "/script.pombo' --data-dir '" + work +
                            "/data' --log '" + work + "/log.txt' > '" + work + "/out.txt' 2> '" + work + "/err.txt' < /dev/null";
    MonkeyRun run;
    const int status = std::system(cmd.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadFile(work + "/out.txt");
    run.err = ReadFile(work + "/err.txt");
    run.log = ReadFile(work + "/log.txt");
    return run;
}

std::string MonkeyLine(const std::string& out) {
    const size_t at = out.find("monkey: ");
    return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
}

struct SceneCase {
    const char* name;
    std::string open;  // script lines that bring the scene up
    // A shooter level full of monsters draws slowly under the sanitizers (every triangle goes through
    // the CPU, twice in the VR level): fewer hands keep its run well in bounds.
    int actions = 250;
};
void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }

class MonkeyTest : public ::testing::TestWithParam<SceneCase> {};

TEST_P(MonkeyTest, SurvivesRandomHands) {
    const auto& c = GetParam();
    auto run = RunMonkey(c.open + "settle\nmonkey " + std::to_string(c.actions) + " " + std::to_string(std::hash<std::string>{}(c.name) % 1000) +
                         "\nsettle\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("runtime error:"), std::string::npos) << run.err;
    std::istringstream log(run.log);
    // The nags' own report that the data folder holds none is expected on a desktop; any other error fails.
    for (std::string line; std::getline(log, line);) {
        if (line == "error: No hay nada para mostrar" || line == "error: no hay nada") continue;
        EXPECT_NE(line.rfind("error:", 0), 0u) << line;
    }
    const std::string summary = MonkeyLine(run.out);
    ASSERT_FALSE(summary.empty()) << run.out;
    std::cout << c.name << ": " << summary << std::endl;
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, MonkeyTest,
    ::testing::Values(SceneCase{"Menu", "wait 9\n"}, SceneCase{"ChemistryHub", "wait 9\nsettle\nload Assets/Scenes/Chemistry/Chemistry.vexa\n"},
                      SceneCase{"Volcano", "wait 9\nsettle\nload Assets/Scenes/Chemistry/Volcan.vexa\n"},
                      SceneCase{"Slime", "wait 9\nsettle\nload Assets/Scenes/Chemistry/Slime.vexa\n"},
                      SceneCase{"LavaLamp", "wait 9\nsettle\nload Assets/Scenes/Chemistry/LavaLamp.vexa\n"},
                      SceneCase{"MarkerMaker", "wait 9\nsettle\nload Assets/Scenes/RezazaVezaz.vexa\n"},
                      SceneCase{"NailStudio", "wait 9\nsettle\nload Assets/Scenes/VIRA.vexa\n"},
                      SceneCase{"Pets", "wait 9\nsettle\nload Assets/Scenes/RuvadAdas/RuvadAdaIntro.vexa\n"},
                      SceneCase{"Shooter", "wait 9\nsettle\nload Assets/Scenes/DoziVazi/ToyScenes/RezIzivLoader.vexa\n", 100}),
    vexa::testing::ByName());

TEST(MonkeySeedTest, TheSameSeedPlaysTheSameRun) {
    const std::string script = "wait 9\nsettle\nmonkey 60 ";
    auto a = RunMonkey(script + "42\n");
    auto b = RunMonkey(script + "42\n");
    auto other = RunMonkey(script + "43\n");
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_FALSE(MonkeyLine(a.out).empty());
    EXPECT_EQ(MonkeyLine(a.out), MonkeyLine(b.out));
    EXPECT_NE(MonkeyLine(a.out), MonkeyLine(other.out));
}

TEST(MonkeySeedTest, BadArgumentsStopTheScript) {
    for (const char* line : {"monkey 10", "monkey -1 3", "monkey 2.5 3", "monkey x 3"}) {
        auto run = RunMonkey(std::string(line) + "\n");
        EXPECT_EQ(run.status, 2) << line;
        EXPECT_NE(run.err.find("script line 1"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace pombo
