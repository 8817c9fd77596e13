// One crowd update with 50 agents walking across a floor with pillars, and a bake of that floor.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_bake.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/navigation/navigation.h"
#include "engine/physics3d/box_collider.h"

namespace {

using namespace vexa;

constexpr int kAgents = 50;
constexpr float kFrame = 1.f / 60.f;

// A 40 x 40 floor with a 4 x 4 grid of pillars; the agents stand in two rows facing each other.
struct Crowd {
    explicit Crowd(Engine& engine) {
        engine.CreateEmptyScene("Bench");
        navigation = &Navigation::Install(engine);
        navigation->SetCacheFolder((std::filesystem::temp_directory_path() / "pombo-bench-navmesh").string());
        level = &GameObject::Create("Level");
        level->AddComponent<NavMeshSurface>();
        Block(Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
        for (int i = 0; i < 16; ++i)
            Block(Vec3(-12.f + 8.f * static_cast<float>(i % 4), 1, -12.f + 8.f * static_cast<float>(i / 4)), Vec3(2, 2, 2));
        for (int i = 0; i < kAgents; ++i) {
            GameObject& go = GameObject::Create("agent");
            const float side = i % 2 ? 1.f : -1.f;
            go.transform().SetPosition(Vec3(side * 16.f, 0, -15.f + 1.2f * static_cast<float>(i / 2)));
            agents.push_back(&go.AddComponent<NavMeshAgent>());
        }
        SendAcross();
    }
    void Block(Vec3 at, Vec3 size) {
        GameObject& go = GameObject::Create("block", &level->transform());
        go.transform().SetPosition(at);
        go.AddComponent<BoxCollider>().SetSize(size);
    }
    // Each agent heads for the mirror of where it stands, through the pillars and the other row.
    void SendAcross() {
        for (NavMeshAgent* a : agents) {
            const Vec3 p = a->transform().position();
            a->SetDestination(Vec3(-p.x, 0, -p.z));
        }
    }
    Navigation* navigation;
    GameObject* level;
    std::vector<NavMeshAgent*> agents;
};

void BM_NavigationCrowdUpdate50Agents(benchmark::State& state) {
    Log::ToStderr(false);
    Engine engine(std::make_shared<ManualTimeSource>());
    Crowd crowd(engine);
    int frame = 0;
    for (auto _ : state) {
        // Every 10 s of walking the rows are sent back across.
        if (++frame % 600 == 0) {
            state.PauseTiming();
            crowd.SendAcross();
            state.ResumeTiming();
        }
        crowd.navigation->UpdateAgents(kFrame);
    }
    state.counters["agents"] = kAgents;
}
BENCHMARK(BM_NavigationCrowdUpdate50Agents)->Unit(benchmark::kMicrosecond);

// Recast alone on the same floor: what a start without the cache costs.
void BM_NavigationBakeFloorWithPillars(benchmark::State& state) {
    Log::ToStderr(false);
    Engine engine(std::make_shared<ManualTimeSource>());
    Crowd crowd(engine);
    NavMeshGeometry geometry;
    crowd.level->GetComponent<NavMeshSurface>()->CollectGeometry(geometry);
    for (auto _ : state) benchmark::DoNotOptimize(BakeNavMesh(geometry, NavMeshBuildSettings{}));
}
BENCHMARK(BM_NavigationBakeFloorWithPillars)->Unit(benchmark::kMillisecond);

}  // namespace
