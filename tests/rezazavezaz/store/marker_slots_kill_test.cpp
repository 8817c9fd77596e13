// The marker box killed at random points of its writes: after a restart every slot holds one whole
// marker (its colour and its name from the same write), and no acknowledged marker is lost.
#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/settings_store.h"
#include "rezazavezaz/store/marker_slots.h"
#include "tests/engine/net/net_test_support.h"
#include "tests/support/kill_loop.h"

namespace pombo {
namespace {

// Multiplying by an odd constant and keeping the low 24 bits gives neighbouring numbers unrelated
// colours, and numbers less than 2^24 apart never share one. For n = 1 the product is 0x9E3779B1,
// so the text is "3779B1". A colour left over from another write therefore can't pass for this
// one's.
std::string ColorFor(long n) {
    char text[8];
    std::snprintf(text, sizeof text, "%06lX", static_cast<unsigned long>((n * 2654435761L) & 0xFFFFFF));
    return text;
}
std::string NameFor(long n) { return "Marcador " + std::to_string(n); }

TEST(MarkerSlotsKillTest, EverySlotHoldsOneWholeMarkerAfterAKill) {
    constexpr int kKills = 40;
    constexpr long kSlots = MarkerSlots::kCount;
    vexa::nettest::ScratchDir dir;
    std::mt19937 rng(7);
    long next = 0;
    int survived = 0;
    // Indexed by slot: the highest number whose write was acknowledged there, or -1 while none has
    // been.
    std::vector<long> newestAcked(kSlots, -1);
    for (int round = 0; round < kKills; ++round) {
        const long start = next;
        const long last = testing::KillDuringWrites(
            [&](const testing::Ack& ack) {
                vexa::SettingsStore store(dir.path().string());
                vexa::Engine engine(std::make_shared<vexa::ManualTimeSource>());
                engine.SetSettings(&store);
                // The loop has no exit of its own, so only the kill ends it. Each number is
                // acknowledged after its Write has returned, never before.
                for (long n = start;; ++n) {
                    MarkerSlots::Write(static_cast<int>(n % kSlots), ColorFor(n), NameFor(n));
                    ack(n);
                }
            },
            rng);
        ASSERT_NE(last, -2) << "the writer stopped on its own in round " << round;
        // If nothing new was acknowledged, last lies below start and the record stays as it was.
        for (long n = start; n <= last; ++n) newestAcked[n % kSlots] = n;

        vexa::SettingsStore store(dir.path().string());
        vexa::Engine engine(std::make_shared<vexa::ManualTimeSource>());
        engine.SetSettings(&store);
        long newest = -1;
        for (int slot = 0; slot < kSlots; ++slot) {
            const std::string name = MarkerSlots::NameOf(slot);
            if (MarkerSlots::IsEmpty(slot)) {
                EXPECT_TRUE(name.empty()) << "slot " << slot << " round " << round;
                EXPECT_EQ(newestAcked[slot], -1) << "an acknowledged marker was lost, round " << round;
                continue;
            }
            ASSERT_EQ(name.rfind("Marcador ", 0), 0u) << name;
            const long n = std::stol(name.substr(9));
            EXPECT_EQ(MarkerSlots::ColorText(slot), ColorFor(n)) << "slot " << slot << " holds two markers, round " << round;
            EXPECT_EQ(n % kSlots, slot);
            // The number may be higher than the acknowledged one: the kill can land after the
            // write was stored but before its acknowledgement.
            EXPECT_GE(n, newestAcked[slot]) << "an acknowledged marker was lost, round " << round;
            newest = std::max(newest, n);
        }
        // Skips the number that may have been in flight at the kill, so it is not used twice. With
        // last = 17 and 17 the newest found, 18 may have been cut short and the next round starts
        // at 19.
        next = std::max(newest, last) + 2;
        ++survived;
    }
    std::cout << "marker box: " << survived << " kills survived" << std::endl;
}

}  // namespace
}  // namespace pombo
