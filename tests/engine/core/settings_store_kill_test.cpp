// The settings store killed at random points of its writes: every acknowledged value is there
// after a restart, and no value is torn.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>

#include "engine/core/settings_store.h"
#include "tests/engine/net/net_test_support.h"
#include "tests/support/kill_loop.h"

namespace vexa {
namespace {

constexpr int kKeys = 5;

// Values of many lengths whose every byte depends on their number, so a torn one shows.
std::string Payload(long n) {
    std::string s = std::to_string(n) + ":";
    const size_t length = 16 + static_cast<size_t>(n % 97) * 53;
    for (size_t i = 0; s.size() < length; ++i) s += static_cast<char>('a' + (n * 31 + static_cast<long>(i)) % 26);
    return s;
}

long NumberOf(const std::string& payload) { return payload.empty() ? -1 : std::stol(payload.substr(0, payload.find(':'))); }

TEST(SettingsStoreKillTest, NothingAcknowledgedIsLostOrTorn) {
    constexpr int kKills = 40;
    nettest::ScratchDir dir;
    std::mt19937 rng(12);
    long next = 0;  // the number the next child starts from
    int survived = 0;
    long newestAcked[kKeys] = {-1, -1, -1, -1, -1};
    for (int round = 0; round < kKills; ++round) {
        const long start = next;
        const long last = pombo::testing::KillDuringWrites(
            [&](const pombo::testing::Ack& ack) {
                SettingsStore store(dir.path().string());
                for (long n = start;; ++n) {
                    store.SetString("value" + std::to_string(n % kKeys), Payload(n));
                    store.SetInt("counter", static_cast<int>(n));
                    ack(n);
                }
            },
            rng);
        ASSERT_NE(last, -2) << "the writer stopped on its own in round " << round;
        for (long n = start; n <= last; ++n) newestAcked[n % kKeys] = n;

        SettingsStore store(dir.path().string());
        ASSERT_TRUE(store.IsPersistent());
        const int counter = store.GetInt("counter", -1);
        if (last >= 0) {
            EXPECT_GE(counter, last) << "round " << round;
            EXPECT_LE(counter, last + 1) << "round " << round;
        }
        for (int k = 0; k < kKeys; ++k) {
            const std::string value = store.GetString("value" + std::to_string(k));
            if (value.empty()) {
                EXPECT_EQ(newestAcked[k], -1) << "an acknowledged value was lost in round " << round;
                continue;
            }
            const long n = NumberOf(value);
            EXPECT_EQ(value, Payload(n)) << "torn value in round " << round;
            EXPECT_EQ(n % kKeys, k);
            EXPECT_LE(n, std::max(last + 1, start)) << "a value never written in round " << round;
            // The newest write to this key that was acknowledged, or the one in flight after it.
            EXPECT_GE(n, newestAcked[k]) << "an acknowledged value was lost in round " << round;
        }
        next = std::max(counter, static_cast<int>(last)) + 2;
        ++survived;
    }
    std::cout << "settings store: " << survived << " kills survived" << std::endl;
}

}  // namespace
}  // namespace vexa
