/*
 * Exercises the script language of the headless app at two levels: the line parser is called
 * directly, while the other tests start the built program with a script and look at its exit
 * status, error text, log, standard output or written JSON. Scripts that write files get a folder
 * from MakeTempDir spliced into their text. Where output is read afterwards, the status is
 * asserted first, so a failed run stops there instead of surfacing as a JSON parse error.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

#include "app/script_parser.h"
#include "tests/support/run_pombo.h"

namespace pombo {
namespace {

using testing::ReadFile;
using testing::RunPombo;

TEST(ScriptParser, SplitsWordsQuotesAndComments) {
    // Quotes group words and are dropped, and an escaped quote inside them is kept as a character.
    // Parentheses need no quoting. An empty pair of quotes still counts, so `type ""` gives two
    // words, the second empty.
    struct Case {
        const char* text;
        std::vector<std::string> words;
    } cases[] = {
        {"tap 10 20", {"tap", "10", "20"}},
        {"  tap   \"Back button\"  # go back", {"tap", "Back button"}},
        {"type \"say \\\"hola\\\"\"", {"type", "say \"hola\""}},
        {"tap OnGameClick(Chemistry)", {"tap", "OnGameClick(Chemistry)"}},
        {"type \"\"", {"type", ""}},
    };
    for (const auto& c : cases) {
        auto line = ParseScriptLine(c.text, 3);
        // Fatal on purpose: the checks below dereference the result, which is empty for a line
        // with no words.
        ASSERT_TRUE(line) << c.text;
        EXPECT_EQ(line->words, c.words) << c.text;
        EXPECT_EQ(line->number, 3);
    }
    // A line with nothing to run gives an empty result, while a malformed one throws, so a caller
    // can skip the first and report the second.
    EXPECT_FALSE(ParseScriptLine("   # only a comment", 1));
    EXPECT_FALSE(ParseScriptLine("", 1));
    EXPECT_THROW(ParseScriptLine("tap \"open", 1), std::runtime_error);
}

TEST(HeadlessDriver, ScriptThatRunsThroughExitsZeroAndWritesItsFiles) {
    std::string dir = testing::MakeTempDir("pombo-driver");
    auto run = RunPombo("wait 1.5\nsettle\ndump " + dir + "/dump.json\nsettings " + dir + "/settings.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto dump = nlohmann::json::parse(ReadFile(dir + "/dump.json"));
    ASSERT_EQ(dump["scenes"].size(), 1u);
    EXPECT_EQ(dump["scenes"][0]["name"], "MenuScene");
    EXPECT_TRUE(nlohmann::json::parse(ReadFile(dir + "/settings.json")).is_object());
}

struct BadScript {
    const char* name;
    const char* script;
    const char* line;     // expected "script line N:"
    const char* message;  // part of the message
};
// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// BadScript; without it a failing case is printed as raw bytes.
void PrintTo(const BadScript& c, std::ostream* os) { *os << c.name; }

class HeadlessDriverFailures : public ::testing::TestWithParam<BadScript> {};

TEST_P(HeadlessDriverFailures, StopWithTheLineNumberAndStatusTwo) {
    auto run = RunPombo(GetParam().script);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(GetParam().line), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
}

const BadScript kBadScripts[] = {
    {"UnknownCommand", "wait 0.1\n\n# fine\njump 3\nwait 1\n", "script line 4:", "unknown command 'jump'"},
    {"UnknownObject", "tap \"No Such Button\"\n", "script line 1:", "no active object named 'No Such Button'"},
    {"NotANumber", "wait soon\n", "script line 1:", "not a number"},
    {"MissingArgument", "frames\n", "script line 1:", "takes 1 argument"},
    {"UnterminatedQuote", "wait 0\ntap \"Back\n", "script line 2:", "unterminated quote"},
    {"UnknownScene", "load Nowhere\n", "script line 1:", "no scene 'Nowhere'"},
    {"UnknownKey", "key down hyperspace\n", "script line 1:", "unknown key"},
    {"BadKeyDirection", "key sideways space\n", "script line 1:", "'down' or 'up'"},
};

// The name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, HeadlessDriverFailures, ::testing::ValuesIn(kBadScripts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HeadlessDriver, LoadsASceneByNameAndByPosition) {
    std::string dir = testing::MakeTempDir("pombo-driver");
    // The two loads name different scenes, so a second load that did nothing would leave Intro in
    // b.json and fail.
    auto run = RunPombo("load 0\ndump " + dir + "/a.json\nload MenuScene\ndump " + dir + "/b.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(ReadFile(dir + "/a.json"))["scenes"][0]["name"], "Intro");
    EXPECT_EQ(nlohmann::json::parse(ReadFile(dir + "/b.json"))["scenes"][0]["name"], "MenuScene");
}

TEST(HeadlessDriver, StartsAtTheSceneItIsGiven) {
    std::string dir = testing::MakeTempDir("pombo-driver");
    // No load or wait comes before the dump, so it shows the scene the option chose.
    auto run = RunPombo("dump " + dir + "/a.json\n", "--scene MenuScene");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(ReadFile(dir + "/a.json"))["scenes"][0]["name"], "MenuScene");
    EXPECT_NE(RunPombo("", "--scene Atlantis").exitCode, 0);
}

TEST(HeadlessDriver, LogGoesToTheLogFileAsLevelAndText) {
    auto run = RunPombo("wait 5.5\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string log = ReadFile(run.logFile);
    EXPECT_NE(log.find("message: Abriendo Menu\n"), std::string::npos) << log;
}

}  // namespace
}  // namespace pombo

namespace pombo {
namespace {

TEST(HeadlessDriver, ReadsStandardInputAndAnnouncesEachCommand) {
    std::string dir = testing::MakeTempDir("pombo-stdin");
    // The temporary stream closes at the end of this statement, so the script is fully on disk
    // before the shell opens it.
    std::ofstream(dir + "/in.txt") << "wait 0.1\n# a comment\nframes 2\nquit\nwait 5\n";
    std::string cmd = std::string("SDL_VIDEODRIVER=dummy '") + POMBO_BINARY + "' --script - --data-dir '" + dir +
                      "/data' --log '" + dir + "/log.txt' < '" + dir + "/in.txt' > '" + dir + "/out.txt'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(ReadFile(dir + "/out.txt"), "done 1\ndone 2\ndone 3\n");
}

}  // namespace
}  // namespace pombo
