// A pet's skin written in a loop by a process killed at random points: after each kill the skin file
// is always one whole skin (it decodes, at full size), never older than the last acknowledged write.
#include <gtest/gtest.h>

#include <iostream>
#include <random>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "pets/common/pt_save_system.h"
#include "tests/engine/net/net_test_support.h"
#include "tests/support/kill_loop.h"

namespace pombo {
namespace {

// Write n's skin: one flat colour that names n.
vexa::Rgba8 ColorFor(long n) { return {static_cast<uint8_t>(n % 251), static_cast<uint8_t>((n / 251) % 251), 77, 255}; }
long NumberOf(vexa::Rgba8 c) { return c.r + 251L * c.g; }

TEST(PetSkinKillTest, TheSkinIsAlwaysOneWholeWriteAfterAKill) {
    constexpr int kKills = 12;
    vexa::nettest::ScratchDir dir;
    struct DataPathBack {
        std::string path = vexa::Application::persistentDataPath();
        ~DataPathBack() { vexa::Application::SetDataPath(path); }
    } dataPathBack;
    vexa::Application::SetDataPath((dir.path() / "data").string());
    vexa::Log::ToStderr(false);
    std::mt19937 rng(11);
    // A first skin, so that every round has one to find whatever the machine's speed.
    auto first = vexa::Texture::Make(PT_SaveSystem::kSkinSize, PT_SaveSystem::kSkinSize, ColorFor(0));
    ASSERT_TRUE(PT_SaveSystem::SavePetTexture("Pet3", *first));
    long next = 1, lastAcked = 0;
    int survived = 0;
    for (int round = 0; round < kKills; ++round) {
        const long start = next;
        const long last = testing::KillDuringWrites(
            [&](const testing::Ack& ack) {
                auto skin = vexa::Texture::Make(PT_SaveSystem::kSkinSize, PT_SaveSystem::kSkinSize);
                for (long n = start;; ++n) {
                    skin->Fill(ColorFor(n));
                    if (PT_SaveSystem::SavePetTexture("Pet3", *skin)) ack(n);
                }
            },
            rng, 800);
        ASSERT_NE(last, -2) << "the writer stopped on its own in round " << round;
        if (last >= 0) lastAcked = last;
        const vexa::TexturePtr skin = PT_SaveSystem::LoadPedTexture("Pet3");
        ASSERT_TRUE(skin) << "round " << round << ": the skin does not read back";
        const long n = NumberOf(skin->GetPixel(0, 0));
        EXPECT_EQ(skin->GetPixel(PT_SaveSystem::kSkinSize - 1, PT_SaveSystem::kSkinSize - 1), ColorFor(n)) << "a skin of two writes";
        EXPECT_GE(n, lastAcked) << "an acknowledged skin was lost, round " << round;
        next = std::max(n, last) + 2;
        ++survived;
    }
    std::cout << "pet skin: " << survived << " kills survived" << std::endl;
}

}  // namespace
}  // namespace pombo
