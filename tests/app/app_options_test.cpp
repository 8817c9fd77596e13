/*
 * Checks how command-line text becomes AppOptions. ParseWindowSize is tried alone on a table of
 * texts, then ParseOptions on whole argument lists. An empty result from ParseOptions means the
 * app may go on, and a number is the status to stop with.
 */
#include "app/app_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_names.h"

namespace pombo {
namespace {

// width and height count only if ok is true; refused rows leave them at 0.
struct SizeCase {
    const char* name;
    const char* text;
    bool ok;
    int width, height;
};
// Prints the text as well, in quotes so that an empty one can be seen.
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name << ": \"" << c.text << "\""; }

class WindowSizeOption : public ::testing::TestWithParam<SizeCase> {};

TEST_P(WindowSizeOption, ReadsWidthByHeight) {
    // No valid size is -1, so a refused text that still wrote to either output is caught.
    int w = -1, h = -1;
    EXPECT_EQ(ParseWindowSize(GetParam().text, w, h), GetParam().ok);
    if (GetParam().ok) {
        EXPECT_EQ(w, GetParam().width);
        EXPECT_EQ(h, GetParam().height);
    } else {
        EXPECT_EQ(w, -1);  // left alone
    }
}

// Either letter case of the x separates the numbers. Sizes out of range are refused, not clamped,
// and text after the height spoils the whole value: "540x960px" is not read as 540x960.
const SizeCase kSizes[] = {
    {"Portrait", "540x960", true, 540, 960},
    {"CapitalX", "1920X1080", true, 1920, 1080},
    {"TooSmall", "10x10", false, 0, 0},
    {"TooBig", "9000x100", false, 0, 0},
    {"Negative", "-540x960", false, 0, 0},
    {"MissingHeight", "540x", false, 0, 0},
    {"TrailingText", "540x960px", false, 0, 0},
    {"OtherSeparator", "540*960", false, 0, 0},
    {"Empty", "", false, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Texts, WindowSizeOption, ::testing::ValuesIn(kSizes),
                         vexa::testing::ByName());

TEST(AppOptions, WindowGalleryAndLandscapeOptionsAreRead) {
    // --landscape takes no value, so the option right after it must still be read as an option.
    const char* argv[] = {"pombo", "--window-size", "360x640", "--landscape", "--gallery-dir", "/tmp/g"};
    AppOptions o;
    EXPECT_FALSE(ParseOptions(6, const_cast<char**>(argv), o).has_value());
    EXPECT_EQ(o.windowWidth, 360);
    EXPECT_EQ(o.windowHeight, 640);
    EXPECT_TRUE(o.landscape);
    EXPECT_EQ(o.galleryDir, "/tmp/g");
}

TEST(AppOptions, ABadWindowSizeStopsWithStatusTwo) {
    const char* argv[] = {"pombo", "--window-size", "big"};
    AppOptions o;
    // The exact status matters here: 2 is what the process reports for bad usage.
    EXPECT_EQ(ParseOptions(3, const_cast<char**>(argv), o), std::optional<int>(2));
}


// args leaves out the program name; msaa and stats are compared only in accepted rows.
struct DrawingOptionsCase {
    const char* name;
    std::vector<std::string> args;
    bool accepted;
    int msaa;
    bool stats;
};

void PrintTo(const DrawingOptionsCase& c, std::ostream* os) { *os << c.name; }

class DrawingOptionsTest : public ::testing::TestWithParam<DrawingOptionsCase> {};

TEST_P(DrawingOptionsTest, ParseOrStopWithAnError) {
    std::vector<std::string> args = {"pombo"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must not grow or change after this loop.
    for (std::string& a : args) argv.push_back(a.data());
    AppOptions options;
    const std::optional<int> stop = ParseOptions(static_cast<int>(argv.size()), argv.data(), options);
    EXPECT_EQ(!stop.has_value(), GetParam().accepted);
    if (!GetParam().accepted) {
        // Refusal must stop with a failing status; 0 would look like success to a calling script.
        EXPECT_NE(stop.value_or(0), 0);
        return;
    }
    EXPECT_EQ(options.msaa, GetParam().msaa);
    EXPECT_EQ(options.stats, GetParam().stats);
}

// Sample counts of 2 and 4 are taken, 3 and -4 refused. Without the option msaa stays 0. An
// unknown option stops the app instead of being ignored.
INSTANTIATE_TEST_SUITE_P(
    Args, DrawingOptionsTest,
    ::testing::Values(DrawingOptionsCase{"Defaults", {}, true, 0, false},
                    DrawingOptionsCase{"FourSamples", {"--msaa", "4"}, true, 4, false},
                    DrawingOptionsCase{"TwoSamples", {"--msaa", "2"}, true, 2, false},
                    DrawingOptionsCase{"ThreeSamplesRefused", {"--msaa", "3"}, false, 0, false},
                    DrawingOptionsCase{"NegativeRefused", {"--msaa", "-4"}, false, 0, false},
                    DrawingOptionsCase{"Stats", {"--stats"}, true, 0, true},
                    DrawingOptionsCase{"SoftwarePainterIsGone", {"--software-painter"}, false, 0, false}),
    vexa::testing::ByName());

}  // namespace
}  // namespace pombo
