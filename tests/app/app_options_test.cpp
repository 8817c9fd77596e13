#include "app/app_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pombo {
namespace {

struct DrawingOptionsCase {
    const char* name;
    std::vector<std::string> args;
    bool accepted;
    int msaa;
    bool softwarePainter;
    bool stats;
};

class DrawingOptionsTest : public testing::TestWithParam<DrawingOptionsCase> {};

TEST_P(DrawingOptionsTest, ParseOrStopWithAnError) {
    std::vector<std::string> args = {"pombo"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    AppOptions options;
    const std::optional<int> stop = ParseOptions(static_cast<int>(argv.size()), argv.data(), options);
    EXPECT_EQ(!stop.has_value(), GetParam().accepted);
    if (!GetParam().accepted) {
        EXPECT_NE(stop.value_or(0), 0);
        return;
    }
    EXPECT_EQ(options.msaa, GetParam().msaa);
    EXPECT_EQ(options.softwarePainter, GetParam().softwarePainter);
    EXPECT_EQ(options.stats, GetParam().stats);
}

INSTANTIATE_TEST_SUITE_P(
    Args, DrawingOptionsTest,
    testing::Values(DrawingOptionsCase{"Defaults", {}, true, 0, false, false},
                    DrawingOptionsCase{"FourSamples", {"--msaa", "4"}, true, 4, false, false},
                    DrawingOptionsCase{"TwoSamples", {"--msaa", "2"}, true, 2, false, false},
                    DrawingOptionsCase{"ThreeSamplesRefused", {"--msaa", "3"}, false, 0, false, false},
                    DrawingOptionsCase{"NegativeRefused", {"--msaa", "-4"}, false, 0, false, false},
                    DrawingOptionsCase{"SoftwareAndStats", {"--software-painter", "--stats"}, true, 0, true, true}),
    [](const testing::TestParamInfo<DrawingOptionsCase>& info) { return info.param.name; });

}  // namespace
}  // namespace pombo
