/*
 * Feeds frame times to FrameTimeMeter and checks the two things it reports. Add gives a summary
 * line once a period is full and nothing before that; recentMilliseconds gives a running value
 * that follows the latest frames.
 */
#include "app/frame_time_meter.h"

#include <gtest/gtest.h>

#include <vector>

namespace pombo {
namespace {

struct MeterCase {
    const char* name;
    // A summary is expected each time these add up to the one-second period.
    std::vector<double> frames;  // seconds each
    std::vector<std::string> summaries;
};

void PrintTo(const MeterCase& c, std::ostream* os) { *os << c.name; }

class FrameTimeMeterTest : public testing::TestWithParam<MeterCase> {};

TEST_P(FrameTimeMeterTest, SumsUpEachPeriodOnceItIsOver) {
    // The frame lengths that must fill this period exactly are binary fractions such as 0.125, so
    // their sums reach 1.0 without rounding error.
    FrameTimeMeter meter(1.0);
    std::vector<std::string> summaries;
    for (double seconds : GetParam().frames)
        if (auto summary = meter.Add(seconds)) summaries.push_back(*summary);
    EXPECT_EQ(summaries, GetParam().summaries);
}

std::vector<double> Repeat(double seconds, int count) { return std::vector<double>(static_cast<size_t>(count), seconds); }

std::vector<double> Joined(std::vector<double> a, const std::vector<double>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Eight frames of 0.125 s fill a second: 8.0 fps. In the backward case -3.0 adds no time but still
// counts as a frame, so three frames over 1.0 s give 3.0 fps.
INSTANTIATE_TEST_SUITE_P(
    Runs, FrameTimeMeterTest,
    testing::Values(MeterCase{"NotYetAPeriod", Repeat(0.1, 9), {}},
                    MeterCase{"SteadyEightFramesASecond", Repeat(0.125, 16),
                              {"8.0 fps, slowest frame 125.0 ms over 1.0 s", "8.0 fps, slowest frame 125.0 ms over 1.0 s"}},
                    MeterCase{"OneSlowFrameShows", Joined(Repeat(0.25, 2), {0.5}), {"3.0 fps, slowest frame 500.0 ms over 1.0 s"}},
                    MeterCase{"TheSlowestIsForgottenWithItsPeriod", Joined({0.75, 0.25}, Repeat(0.25, 4)),
                              {"2.0 fps, slowest frame 750.0 ms over 1.0 s", "4.0 fps, slowest frame 250.0 ms over 1.0 s"}},
                    MeterCase{"ABackwardClockCountsAsNothing", Joined({-3.0}, Repeat(0.5, 2)),
                              {"3.0 fps, slowest frame 500.0 ms over 1.0 s"}}),
    [](const testing::TestParamInfo<MeterCase>& info) { return info.param.name; });

// The first frame sets the value outright, 20 ms, instead of easing up from 0. After 200 frames of
// 10 ms the old value has all but faded.
TEST(FrameTimeMeterRecentTest, FollowsTheFramesAndStartsAtTheFirst) {
    FrameTimeMeter meter;
    EXPECT_EQ(meter.recentMilliseconds(), 0.0);
    meter.Add(0.020);
    EXPECT_NEAR(meter.recentMilliseconds(), 20.0, 1e-9);
    for (int i = 0; i < 200; ++i) meter.Add(0.010);
    EXPECT_NEAR(meter.recentMilliseconds(), 10.0, 0.01);
}

}  // namespace
}  // namespace pombo
