// The spawner: when enemies come, where (in turn or at random), how many, and when the win is told.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/prefs.h"
#include "reziziv/hud/tlui_manager.h"
#include "reziziv/level/tl_enemy_spwnr.h"
#include "tests/reziziv/common/shooter_fixture.h"
#include "tests/support/case_names.h"

namespace pombo {
namespace {

using namespace vexa;

// Runs the enemy spawner beside a level-2 HUD and checks the times, places and number of its
// spawns and the win that follows. Build turns a SpawnSetup into a scene; tests fill it by
// position, so the order of its fields matters. Spawned toys become children of one parent object,
// which lets tests read their places and destroy them. The win travels from the spawner to the
// HUD, which stores the reached level that Won reads back. Build does not step the game itself.
struct SpawnSetup {
    int enemies = 5;
    float rate = 10, incremental = 2, minimal = 5;
    bool inTurn = false;
    int points = 4;
};

class Spawner : public testing::ShooterTest {
protected:
    void Build(const SpawnSetup& s) {
        World([this, s] {
            hud = Ref<TLUI_Manager>(&GameObject::Create("HUD").AddComponent<TLUI_Manager>());
            // Level 2 avoids the first level's tutorial, which would freeze time and with it the
            // spawning.
            hud->actualLevel = 2;
            GameObject& parent = GameObject::Create("Enemies");
            auto& sp = GameObject::Create("Spawner").AddComponent<TL_EnemySpwnr>();
            sp.enemiesInLvl = s.enemies;
            sp.enemySpawnRate = s.rate;
            sp.enemySpawnIncremental = s.incremental;
            sp.minimalSpawnRate = s.minimal;
            sp.roundRobinSpawn = s.inTurn;
            for (int i = 0; i < s.points; ++i) {
                GameObject& p = GameObject::Create("Point" + std::to_string(i));
                // The points stand at x = 1, 2, 3 and so on, so an enemy's x tells which point it
                // came from, and none shares the default 0.
                p.transform().SetPosition(Vec3(static_cast<float>(i + 1), 0, 0));
                sp.enemySpawnerLvl.push_back(Ref<Transform>(&p.transform()));
                sp.enemySpawnerLvlNoRepeat.push_back(Ref<Transform>(&p.transform()));
            }
            sp.enemySpawnerParent = Ref<Transform>(&parent.transform());
            sp.enemies = {Template{"Toy", [](Transform* t) -> GameObject& { return GameObject::Create("Toy", t); }}};
            spawner = Ref<TL_EnemySpwnr>(&sp);
            enemies = Ref<Transform>(&parent.transform());
        });
    }
    // The game time of each spawn, stepping 60 frames a second for `seconds`.
    std::vector<double> SpawnTimes(double seconds) {
        std::vector<double> times;
        int seen = 0;
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            Step();
            // A loop and not a single test, so two spawns in one frame would give two entries. The
            // first step counts as time 0.
            while (seen < spawner->spawned()) {
                times.push_back(frame * kFrame);
                ++seen;
            }
        }
        return times;
    }
    bool Won() { return Prefs::GetInt(reziziv::keys::kLevelReached) == 2; }

    Ref<TLUI_Manager> hud;
    Ref<TL_EnemySpwnr> spawner;
    Ref<Transform> enemies;
};

struct IntervalCase {
    const char* name;
    float rate, incremental, minimal;
    // The expected spawn times in seconds; their number is also the level's enemy count.
    std::vector<double> times;
};
void PrintTo(const IntervalCase& c, std::ostream* os) { *os << c.name; }

class SpawnIntervals : public Spawner, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(SpawnIntervals, EachSpawnComesInTheFirstFrameAtOrAfterItsTime) {
    const IntervalCase& c = GetParam();
    Build({static_cast<int>(c.times.size()), c.rate, c.incremental, c.minimal});
    // Runs one second past the last expected spawn, so a surplus enemy in that second breaks the
    // size check.
    const std::vector<double> times = SpawnTimes(c.times.back() + 1);
    ASSERT_EQ(times.size(), c.times.size());
    for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], c.times[i], 2.5 * kFrame) << "spawn " << i + 1;
}

// The interval is shortened before each wait and then held at the floor. For 10, 2, 5 the waits
// are 8, 6, 5 (not 4) and 5, giving 0, 8, 14, 19, 24. For 3, 1, 5 the floor lifts the very first
// wait to 5.
INSTANTIATE_TEST_SUITE_P(Rates, SpawnIntervals,
                         ::testing::Values(IntervalCase{"ShorteningToTheFloor", 10, 2, 5, {0, 8, 14, 19, 24}},
                                           IntervalCase{"StartingBelowTheFloor", 3, 1, 5, {0, 5, 10, 15}},
                                           IntervalCase{"NeverShortening", 7, 0, 5, {0, 7, 14}}),
                         vexa::testing::ByName());

struct CountCase {
    const char* name;
    int inLevel;
    int created;
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class SpawnCounts : public Spawner, public ::testing::WithParamInterface<CountCase> {};

TEST_P(SpawnCounts, ALevelCreatesItsEnemiesAndAtLeastOne) {
    Build({GetParam().inLevel, 1, 0, 1});
    // At one spawn a second even three enemies are out after two seconds; the remaining time would
    // expose extra ones.
    StepSeconds(20);
    EXPECT_EQ(spawner->spawned(), GetParam().created);
}

// A level set to 0 enemies still gets one, so the count acts as 1 there.
INSTANTIATE_TEST_SUITE_P(Counts, SpawnCounts,
                         ::testing::Values(CountCase{"None", 0, 1}, CountCase{"One", 1, 1}, CountCase{"Three", 3, 3}),
                         vexa::testing::ByName());

TEST_F(Spawner, InTurnSpawningUsesEveryPointOncePerCycleInTheSameOrder) {
    // Eight enemies over four points make two full cycles; with seven waits of 5 s the last one
    // comes at 35 s.
    Build({8, 5, 0, 0, true, 4});
    std::vector<float> where;
    StepUntil([&] {
        while (where.size() < enemies->children().size()) where.push_back(enemies->children()[where.size()]->position().x);
        return where.size() == 8;
    }, 60 * 60);
    ASSERT_EQ(where.size(), 8u);
    // Four different places out of four points means the first cycle used them all. The order
    // itself is left open, and the loop below asks only that the second cycle repeats it.
    EXPECT_EQ(std::set<float>(where.begin(), where.begin() + 4).size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(where[static_cast<size_t>(i + 4)], where[static_cast<size_t>(i)]) << "spawn " << i + 5;
}

TEST_F(Spawner, TheWinWaitsForTheLastEnemyObjectToGo) {
    Build({2, 1, 0, 1});
    StepSeconds(2);
    ASSERT_EQ(spawner->spawned(), 2);
    // Spawning is over once the last enemy is out, but the win still depends on the enemies under
    // the parent.
    EXPECT_FALSE(spawner->start);
    StepSeconds(1);
    EXPECT_FALSE(Won()) << "enemies are still there";
    vexa::Destroy(&enemies->GetChild(0)->gameObject());
    StepSeconds(0.5);
    EXPECT_FALSE(Won());
    // Index 0 again: with the first enemy gone, the remaining one has moved to the front.
    vexa::Destroy(&enemies->GetChild(0)->gameObject());
    Step();
    StepSeconds(0.12);
    EXPECT_TRUE(Won()) << "polled every 0.1 s";
}

TEST_F(Spawner, ADefeatAfterTheLastSpawnNeverWins) {
    Build({1, 1, 0, 1});
    Step(2);
    ASSERT_EQ(spawner->spawned(), 1);
    // The defeat has to come before the last enemy goes; the other way round the level would
    // simply be won.
    hud->Lost();
    vexa::Destroy(&enemies->GetChild(0)->gameObject());
    // Long enough for about ten polls at 0.1 s, each of which finds no enemies left.
    StepSeconds(1);
    EXPECT_FALSE(Won());
    EXPECT_TRUE(hud->playerLost);
}

}  // namespace
}  // namespace pombo
