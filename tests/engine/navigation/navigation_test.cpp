/*
 * Runs agents over small box-built levels and checks how they travel, what they report when a goal
 * or the whole surface is unusable, and when a bake is replaced by a load from disk. The fixture
 * installs navigation with a private cache folder; a test then builds a level, places agents and
 * steps the engine until a condition holds or a step limit runs out. Distances are in metres and
 * the expected ones allow for an agent radius of 0.5. The cache tests rely on bake and hit
 * counters, so they need the folder to start empty.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/navigation/navigation.h"
#include "engine/physics3d/box_collider.h"
#include "tests/support/case_names.h"
#include "tests/support/engine_fixture.h"

namespace vexa::testing {
namespace {

namespace fs = std::filesystem;

// A 20 x 20 floor (top at y = 0) under a navigation surface, with a cache folder of the test's own.
class NavigationTest : public EngineTest {
public:
    // The folder is named after suite and test so that tests do not find each other's bakes.
    // Parameterised names contain '/', which would otherwise be read as a subfolder. The folder is
    // also cleared here, not just in TearDown, because a run that was cut off leaves its files
    // behind and would turn an expected bake into a hit.
    void SetUp() override {
        engine().CreateEmptyScene("Navigation");
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
        name += std::string("-") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        cache_ = fs::path(::testing::TempDir()) / ("navmesh-" + name);
        fs::remove_all(cache_);
        Navigation::Install(engine()).SetCacheFolder(cache_.string());
    }
    void TearDown() override { fs::remove_all(cache_); }

    // Dereferences without a check, so it is valid only once Install has run for the current
    // engine.
    Navigation& navigation() { return *Navigation::Find(); }
    GameObject& Level(bool floor = true) {
        GameObject& level = GameObject::Create("Level");
        level.AddComponent<NavMeshSurface>();
        // Centred at y = -0.5 and 1 thick, which puts the top at 0; the floor spans -10 to 10 in x
        // and z.
        if (floor) Block(level, "Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
        return level;
    }
    // The position is the box's centre, so a block standing on the floor needs y at half its
    // height. Blocks are made children of the level object that carries the surface.
    static GameObject& Block(GameObject& level, const std::string& name, Vec3 at, Vec3 size) {
        GameObject& go = GameObject::Create(name, &level.transform());
        go.transform().SetPosition(at);
        go.AddComponent<BoxCollider>().SetSize(size);
        return go;
    }
    static NavMeshAgent& Agent(const std::string& name, Vec3 at) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(at);
        return go.AddComponent<NavMeshAgent>();
    }
    // Each entry counts at most once, however often it holds the text. Tests that expect an exact
    // count clear the log first.
    static int LogLines(const std::string& text) {
        int n = 0;
        for (const auto& e : Log::Entries()) n += e.text.find(text) != std::string::npos;
        return n;
    }
    // Drops the height so that distances are measured along the floor and small vertical offsets
    // of the agent do not count.
    static Vec3 Flat(Vec3 v) { return Vec3(v.x, 0, v.z); }

    fs::path cache_;
};

// ---- reaching a goal ----

struct GoalCase {
    const char* name;
    float speed;
    float stoppingDistance;
};
void PrintTo(const GoalCase& c, std::ostream* os) { *os << c.name << ": speed " << c.speed << ", stopping at " << c.stoppingDistance; }

class GoalTest : public NavigationTest, public ::testing::WithParamInterface<GoalCase> {};

// A wall across the middle (z in [-6, 6]) between the agent and its goal.
TEST_P(GoalTest, ReachesTheGoalRoundAnObstacle) {
    GameObject& level = Level();
    // The wall reaches z = 6 on each side and the floor z = 10, which leaves a 4 m gap at both
    // ends.
    Block(level, "Wall", Vec3(0, 1, 0), Vec3(1, 2, 12));
    NavMeshAgent& agent = Agent("Walker", Vec3(-6, 0, 0));
    agent.SetSpeed(GetParam().speed);
    agent.SetStoppingDistance(GetParam().stoppingDistance);
    const Vec3 goal(6, 0, 0);
    ASSERT_TRUE(agent.SetDestination(goal));
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
    Step(1);  // the crowd plans the path in its first update
    // The straight line is 12 m. Keeping a radius off the wall's end means passing near (0, 6.5),
    // two legs of about 8.8 m, so roughly 17.7 m; 14 separates the two clearly.
    EXPECT_GT(agent.remainingDistance(), 14.f) << "the way round is longer than the straight line";

    float widest = 0.f;
    // Arrival needs both a short remaining distance and a low speed, because an agent still
    // braking would spoil the resting checks below. The limit is 1200 steps.
    const bool arrived = StepUntil(
        [&] {
            const Vec3 p = agent.transform().position();
            // Checked at each poll, so cutting through the wall fails even if the agent ends up in
            // the right place.
            EXPECT_FALSE(std::fabs(p.x) < 0.5f && std::fabs(p.z) < 6.f) << "inside the wall at " << p.x << ", " << p.z;
            widest = std::max(widest, std::fabs(p.z));
            return agent.remainingDistance() <= GetParam().stoppingDistance + 0.15f && glm::length(agent.velocity()) < 0.05f;
        },
        60 * 20);
    ASSERT_TRUE(arrived) << "still " << agent.remainingDistance() << " to go";
    EXPECT_GT(widest, 6.f) << "it went round the wall's end";
    // The agent rests short of the goal by its stopping distance: about 1.5 m away in the second
    // case, on the goal itself in the first.
    EXPECT_NEAR(glm::distance(Flat(agent.transform().position()), goal), GetParam().stoppingDistance, 0.3f);
    EXPECT_NEAR(agent.transform().position().y, 0.f, 0.15f) << "standing on the floor";
    const Vec3 before = agent.transform().position();
    Step(30);
    EXPECT_LT(glm::distance(agent.transform().position(), before), 0.05f) << "and stays there";
}

INSTANTIATE_TEST_SUITE_P(Agents, GoalTest,
                         ::testing::Values(GoalCase{"Default", 3.5f, 0.f}, GoalCase{"FastWithStoppingDistance", 6.f, 1.5f}),
                         vexa::testing::ByName());

TEST_F(NavigationTest, TwoAgentsCrossingKeepApart) {
    Level();
    NavMeshAgent& a = Agent("A", Vec3(-5, 0, 0));
    // B starts 0.05 m off A's line, so the two do not meet in perfect mirror symmetry.
    NavMeshAgent& b = Agent("B", Vec3(5, 0, 0.05f));
    ASSERT_TRUE(a.SetDestination(Vec3(5, 0, 0)));
    ASSERT_TRUE(b.SetDestination(Vec3(-5, 0, 0)));
    // Starts above the 10 m opening gap so that the first sample replaces it; the minimum is then
    // kept over the whole crossing, not just read at the end.
    float closest = 100.f;
    const bool done = StepUntil(
        [&] {
            closest = std::min(closest, glm::distance(Flat(a.transform().position()), Flat(b.transform().position())));
            return a.remainingDistance() < 0.2f && b.remainingDistance() < 0.2f;
        },
        60 * 20);
    EXPECT_TRUE(done);
    // Two radii of 0.5 apart, less a small margin the steering may take.
    EXPECT_GT(closest, 2 * 0.5f - 0.2f);
}

TEST_F(NavigationTest, AStoppedAgentHoldsAndGoesOnWhenLetGo) {
    Level();
    NavMeshAgent& agent = Agent("Walker", Vec3(-6, 0, 0));
    ASSERT_TRUE(agent.SetDestination(Vec3(6, 0, 0)));
    Step(60);
    agent.SetIsStopped(true);
    Step(60);  // time to brake
    // Taken after the braking steps, so the check measures drift at rest and not the stopping
    // distance.
    const Vec3 held = agent.transform().position();
    Step(30);
    EXPECT_LT(glm::distance(agent.transform().position(), held), 0.01f);
    // Stopping pauses the agent but keeps its path, which is why it can go on below without a new
    // SetDestination.
    EXPECT_TRUE(agent.hasPath());
    agent.SetIsStopped(false);
    EXPECT_TRUE(StepUntil([&] { return agent.remainingDistance() < 0.15f; }, 60 * 10));
}

TEST_F(NavigationTest, MovingTheTransformWarpsTheAgentAndDisablingFreezesIt) {
    Level();
    NavMeshAgent& agent = Agent("Walker", Vec3(-6, 0, 0));
    ASSERT_TRUE(agent.SetDestination(Vec3(6, 0, 6)));
    Step(10);
    agent.transform().SetPosition(Vec3(4, 0, 6));
    // One step lets the agent notice the outside move. It may also walk a little in that step,
    // hence the 0.2 m tolerance.
    Step(1);
    EXPECT_LT(glm::distance(Flat(agent.transform().position()), Vec3(4, 0, 6)), 0.2f) << "continues from where code put it";
    agent.SetEnabled(false);
    const Vec3 frozen = agent.transform().position();
    Step(30);
    // Exact equality on purpose: a disabled agent must not write to its transform at all.
    EXPECT_EQ(agent.transform().position(), frozen);
    agent.SetEnabled(true);
    // The destination is given again after enabling, so this test does not say whether the earlier
    // path survives being disabled.
    ASSERT_TRUE(agent.SetDestination(Vec3(6, 0, 6)));
    EXPECT_TRUE(StepUntil([&] { return agent.remainingDistance() < 0.15f; }, 60 * 5));
}

// ---- bad destinations and bad surfaces ----

struct UnreachableCase {
    const char* name;
    Vec3 destination;
    float nearest;  // the distance from the destination to the nearest point the agent can stand on
};
void PrintTo(const UnreachableCase& c, std::ostream* os) { *os << c.name; }

class UnreachableTest : public NavigationTest, public ::testing::WithParamInterface<UnreachableCase> {};

// A 3 m high block (too high to climb) with a walkable top; the floor ends at x = 10.
TEST_P(UnreachableTest, GoesToTheNearestReachablePointWithOneWarning) {
    GameObject& level = Level();
    Block(level, "Block", Vec3(6, 1.5f, 0), Vec3(4, 3, 4));
    NavMeshAgent& agent = Agent("Walker", Vec3(-6, 0, 0));
    // Cleared before the destination is set so that the single expected warning is the only one
    // counted.
    Log::Clear();
    EXPECT_TRUE(agent.SetDestination(GetParam().destination)) << "a partial path is still a path";
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathPartial);
    const bool settled = StepUntil([&] { return agent.remainingDistance() < 0.2f && glm::length(agent.velocity()) < 0.05f; },
                                   60 * 20);
    ASSERT_TRUE(settled);
    // Measured in full 3D, unlike the goal test, since the destination on the block is 3 m above
    // the agent.
    EXPECT_NEAR(glm::distance(agent.transform().position(), GetParam().destination), GetParam().nearest, 0.4f);
    EXPECT_NEAR(agent.transform().position().y, 0.f, 0.15f);
    // Sixty more steps at rest would show a warning that repeats while the agent waits.
    Step(60);
    EXPECT_EQ(LogLines("cannot reach"), 1) << "one warning, not one a frame";
}

// The block's side is at x = 4, so the agent stops at 3.5: 2.5 m across and 3 m below the target,
// about 3.9 m in all. To the west the floor ends at -10 and the agent at -9.5, leaving 60 - 9.5 =
// 50.5 m.
INSTANTIATE_TEST_SUITE_P(Destinations, UnreachableTest,
                         // The floor keeps half a metre (the agent's radius) off the block and the edge.
                         ::testing::Values(UnreachableCase{"OnTopOfABlock", Vec3(6, 3, 0), std::sqrt(2.5f * 2.5f + 3.f * 3.f)},
                                           UnreachableCase{"FarOffTheFloorWest", Vec3(-60, 0, 0), 60.f - 9.5f}),
                         vexa::testing::ByName());

struct NoSurfaceCase {
    const char* name;
    Vec3 blockSize;  // zero: no geometry at all
};
void PrintTo(const NoSurfaceCase& c, std::ostream* os) { *os << c.name; }

class NoSurfaceTest : public NavigationTest, public ::testing::WithParamInterface<NoSurfaceCase> {};

// Either there is no geometry, or just a pillar 0.4 m wide whose top is narrower than the 1 m an
// agent takes up. Both must end in the same state: no mesh, an invalid path, a remaining distance
// that is not finite, and an agent that never moves.
TEST_P(NoSurfaceTest, LogsOneLineAndAgentsReportNoPath) {
    Log::Clear();
    GameObject& level = Level(false);
    if (GetParam().blockSize != Vec3(0.f)) Block(level, "Pillar", Vec3(0, 1, 0), GetParam().blockSize);
    NavMeshAgent& agent = Agent("Walker", Vec3(0, 0, 0));
    EXPECT_FALSE(agent.SetDestination(Vec3(3, 0, 3)));
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathInvalid);
    EXPECT_FALSE(std::isfinite(agent.remainingDistance()));
    EXPECT_FALSE(agent.isOnNavMesh());
    Step(30);
    // A second request after 30 steps gives the log a chance to repeat itself; the counts below
    // must still be one.
    EXPECT_FALSE(agent.SetDestination(Vec3(1, 0, 1)));
    EXPECT_EQ(agent.transform().position(), Vec3(0, 0, 0));
    EXPECT_FALSE(navigation().hasNavMesh());
    EXPECT_EQ(LogLines("navigation:"), 1);
    EXPECT_EQ(LogLines("agents have no path"), 1);
}

INSTANTIATE_TEST_SUITE_P(Geometry, NoSurfaceTest,
                         ::testing::Values(NoSurfaceCase{"Nothing", Vec3(0.f)}, NoSurfaceCase{"ThinnerThanAnAgent", Vec3(0.4f, 2, 0.4f)}),
                         vexa::testing::ByName());

// ---- the on-disk cache ----

TEST_F(NavigationTest, ASecondBakeOfTheSameGeometryIsALoad) {
    GameObject& level = Level();
    GameObject& wall = Block(level, "Wall", Vec3(0, 1, 0), Vec3(1, 2, 12));
    ASSERT_TRUE(navigation().EnsureBuilt());
    EXPECT_EQ(navigation().bakeCount(), 1);
    EXPECT_EQ(navigation().cacheHitCount(), 0);
    const int polygons = navigation().polygonCount();
    EXPECT_GT(polygons, 0);
    // directory_iterator has no size, so the distance to the default-constructed end iterator
    // counts the entries.
    ASSERT_EQ(std::distance(fs::directory_iterator(cache_), fs::directory_iterator()), 1) << "one file in the cache";

    // Switched off and on: the same triangles come from the cache.
    NavMeshSurface& surface = *level.GetComponent<NavMeshSurface>();
    // Switching the surface off and on makes the next EnsureBuilt obtain it again; without that
    // the hit counter would stay at 0.
    surface.SetEnabled(false);
    surface.SetEnabled(true);
    ASSERT_TRUE(navigation().EnsureBuilt());
    EXPECT_EQ(navigation().bakeCount(), 1);
    EXPECT_EQ(navigation().cacheHitCount(), 1);
    // The loaded mesh must match the baked one, not merely load without an error.
    EXPECT_EQ(navigation().polygonCount(), polygons);

    // Moved geometry is new geometry.
    wall.transform().SetPosition(Vec3(3, 1, 0));
    // Asked for explicitly after the move. The changed triangles do not match the stored file, so
    // this is a second bake and not a hit.
    ASSERT_TRUE(surface.BuildNavMesh());
    EXPECT_EQ(navigation().bakeCount(), 2);

    // A second start: a new engine finds the first one's file.
    engine_.reset();
    // The first engine is destroyed before the new one is made, so the two never exist together.
    // Nothing below touches the level, wall or surface created under the old one.
    engine_ = std::make_unique<Engine>(clock_);
    engine().CreateEmptyScene("Again");
    // The new engine needs navigation installed again and pointed at the same folder before
    // anything is built; otherwise it could not find the file.
    Navigation::Install(engine()).SetCacheFolder(cache_.string());
    GameObject& again = Level();
    // The wall is back at its first position, so it matches the first bake, not the moved one. The
    // counters began again at zero, which makes the expected result no bakes and one hit.
    Block(again, "Wall", Vec3(0, 1, 0), Vec3(1, 2, 12));
    ASSERT_TRUE(navigation().EnsureBuilt());
    EXPECT_EQ(navigation().bakeCount(), 0);
    EXPECT_EQ(navigation().cacheHitCount(), 1);
    NavMeshAgent& agent = Agent("Walker", Vec3(-6, 0, 0));
    EXPECT_TRUE(agent.SetDestination(Vec3(6, 0, 0)));
    EXPECT_TRUE(StepUntil([&] { return agent.remainingDistance() < 0.15f; }, 60 * 20)) << "the loaded surface is walkable";
}

struct DamageCase {
    const char* name;
    int how;  // 0 cut short, 1 a byte changed, 2 someone else's file
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedCacheTest : public NavigationTest, public ::testing::WithParamInterface<DamageCase> {};

// Three rounds: bake a good file, damage it and build again, then build once more. The second
// round must bake, for two bakes and no hits; the third must load what the second wrote.
TEST_P(DamagedCacheTest, IsBakedAgainNotTrusted) {
    Level();
    ASSERT_TRUE(navigation().EnsureBuilt());
    // The folder holds just the one file from the bake above, so the first entry is the one to
    // damage.
    const fs::path file = fs::directory_iterator(cache_)->path();
    const auto size = fs::file_size(file);
    if (GetParam().how == 0) fs::resize_file(file, size / 2);
    if (GetParam().how == 1) {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        // Overwrites one byte near the end and keeps the length, so a check of the file's size
        // alone would not notice.
        f.seekp(static_cast<std::streamoff>(size - 10));
        f.put('\x5a');
    }
    if (GetParam().how == 2) std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a navigation surface";
    // Without this, EnsureBuilt could keep the mesh already in memory and never look at the
    // damaged file.
    navigation().MarkDirty();
    ASSERT_TRUE(navigation().EnsureBuilt());
    EXPECT_EQ(navigation().bakeCount(), 2);
    EXPECT_EQ(navigation().cacheHitCount(), 0);
    navigation().MarkDirty();
    ASSERT_TRUE(navigation().EnsureBuilt());
    EXPECT_EQ(navigation().cacheHitCount(), 1) << "the bake wrote a good file again";
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedCacheTest,
                         ::testing::Values(DamageCase{"CutShort", 0}, DamageCase{"ByteChanged", 1}, DamageCase{"Foreign", 2}),
                         vexa::testing::ByName());

}  // namespace
}  // namespace vexa::testing
