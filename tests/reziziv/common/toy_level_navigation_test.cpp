// Each level's walk surface bakes into a navigation mesh that leads from the player to every spawn
// point, round the furniture.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/navigation/navigation.h"
#include "reziziv/common/toy_models.h"
#include "tests/support/engine_fixture.h"

namespace pombo::reziziv {
namespace {

using namespace vexa;
namespace fs = std::filesystem;

class LevelNavigationTest : public vexa::testing::EngineTest, public ::testing::WithParamInterface<int> {
protected:
    // The cache folder's name carries the level number, so level 2 uses "toy-navmesh-2" and no two
    // cases share a folder. It is emptied before Navigation is pointed at it, otherwise a mesh
    // left by an interrupted run could stand in for the bake under test.
    void SetUp() override {
        engine().CreateEmptyScene("Level");
        cache_ = fs::path(::testing::TempDir()) / ("toy-navmesh-" + std::to_string(GetParam()));
        fs::remove_all(cache_);
        Navigation::Install(engine()).SetCacheFolder(cache_.string());
    }
    void TearDown() override { fs::remove_all(cache_); }
    fs::path cache_;
};

TEST_P(LevelNavigationTest, EverySpawnPointIsReachedFromThePlayer) {
    GameObject& level = CreateLevel(GetParam());
    // The surface component has to be there before EnsureBuilt runs, since it marks what there is
    // to bake.
    level.transform().Find("NavSurface")->gameObject().AddComponent<NavMeshSurface>();
    Navigation& navigation = *Navigation::Find();
    ASSERT_TRUE(navigation.EnsureBuilt());
    const Transform* spawns = level.transform().Find("SpawnPoints");
    GameObject& walker = GameObject::Create("Walker");
    // The walker is placed before it gets its agent, so the agent begins life at the player's
    // start and the next assertion speaks of that spot.
    walker.transform().SetPosition(level.transform().Find("PlayerStart")->position());
    NavMeshAgent& agent = walker.AddComponent<NavMeshAgent>();
    ASSERT_TRUE(agent.isOnNavMesh()) << "the player stands on the walk surface";
    for (int i = 0; i < spawns->childCount(); ++i) {
        const Vec3 spawn = spawns->GetChild(i)->position();
        Vec3 onSurface;
        // The search radius is small on purpose: a spawn point further than 0.3 from walkable
        // ground fails here instead of being pulled to some distant floor.
        ASSERT_TRUE(navigation.SamplePosition(spawn, 0.3f, onSurface)) << spawns->GetChild(i)->gameObject().name();
        EXPECT_LT(std::fabs(onSurface.y - spawn.y), 0.2f) << "on the floor, not on furniture";
        // No frame is run inside this loop, so the walker stays put and each path is planned from
        // the player's start, not from the previous spawn point.
        ASSERT_TRUE(agent.SetDestination(spawn));
        EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete) << spawns->GetChild(i)->gameObject().name();
    }
    // Furniture is in the way, not walked through: the top of the first piece is not on the floor's surface.
    const Transform* colliders = level.transform().Find("Colliders");
    // Index 6 relies on the order of the level's colliders: floor, four walls and ceiling take 0
    // to 5, and furniture follows. Putting another collider ahead of the furniture would make this
    // pick the wrong piece.
    const Transform* furniture = colliders->GetChild(6);
    Vec3 hit;
    // Taking away the piece's own height drops the point to y = 0 below it: (2, 0.4, 3) becomes
    // (2, 0, 3). Finding no surface there passes.
    if (navigation.SamplePosition(furniture->position() - Vec3(0, furniture->position().y, 0), 0.2f, hit))
        EXPECT_GT(hit.y, 0.5f) << furniture->gameObject().name() << "'s footprint is not floor";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelNavigationTest, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace pombo::reziziv
