// The analytics events file killed at random points of its writes: every acknowledged event is a
// whole line after a restart, and events written after a cut line are never glued onto it.
#include <gtest/gtest.h>

#include <iostream>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/net/analytics_sink.h"
#include "tests/engine/net/net_test_support.h"
#include "tests/support/kill_loop.h"

namespace vexa {
namespace {

AnalyticsEvent EventFor(long n) {
    // Batches of several events, with a long text so a write can be cut inside a line.
    return {"kill_test", {{"n", static_cast<int32_t>(n)}, {"pad", std::string(static_cast<size_t>(n % 300) * 7, 'x')}}};
}

TEST(AnalyticsSinkKillTest, AcknowledgedEventsAreWholeLines) {
    constexpr int kKills = 40;
    nettest::ScratchDir dir;
    const std::string file = dir.File("events.jsonl");
    std::mt19937 rng(3);
    long next = 0;
    std::set<long> acknowledged;
    int survived = 0;
    for (int round = 0; round < kKills; ++round) {
        const long start = next;
        const long last = pombo::testing::KillDuringWrites(
            [&](const pombo::testing::Ack& ack) {
                Log::ToStderr(false);
                AnalyticsSink sink(nullptr);
                sink.SetEventsFile(file);
                for (long n = start;; n += 3) {
                    sink.Write({EventFor(n), EventFor(n + 1), EventFor(n + 2)});
                    ack(n + 2);
                }
            },
            rng, 30);
        ASSERT_NE(last, -2) << "the writer stopped on its own in round " << round;
        for (long n = start; n <= last; ++n) acknowledged.insert(n);
        next = std::max(last, start) + 100;
        ++survived;
    }
    std::set<long> found;
    std::istringstream in(nettest::ReadFile(file));
    int cut = 0;
    for (std::string line; std::getline(in, line);) {
        auto parsed = nlohmann::json::parse(line, nullptr, false);
        if (parsed.is_discarded()) {
            ++cut;  // only a write that was never acknowledged may be cut
            continue;
        }
        const long n = parsed["params"]["n"].get<long>();
        EXPECT_TRUE(found.insert(n).second) << "event " << n << " twice";
    }
    EXPECT_LE(cut, kKills);
    for (long n : acknowledged) EXPECT_TRUE(found.count(n)) << "acknowledged event " << n << " lost";
    std::cout << "analytics events file: " << survived << " kills survived, " << acknowledged.size() << " events acknowledged, " << cut
              << " cut lines" << std::endl;
}

TEST(AnalyticsSinkKillTest, EventsAfterACutLineStartALineOfTheirOwn) {
    nettest::ScratchDir dir;
    const std::string file = dir.Write("events.jsonl", "{\"name\":\"whole\"}\n{\"name\":\"cu");
    AnalyticsSink sink(nullptr);
    sink.SetEventsFile(file);
    sink.Write({EventFor(1)});
    sink.Write({EventFor(2)});
    std::istringstream in(nettest::ReadFile(file));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "{\"name\":\"cu");
    EXPECT_EQ(nlohmann::json::parse(lines[2])["params"]["n"], 1);
    EXPECT_EQ(nlohmann::json::parse(lines[3])["params"]["n"], 2);
}

}  // namespace
}  // namespace vexa
