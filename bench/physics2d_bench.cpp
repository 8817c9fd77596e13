// One 2D physics step with 200 dynamic circles falling into a box of static colliders.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/circle_collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics2d/rigidbody2d.h"

namespace {

using namespace vexa;

constexpr int kCircles = 200;
constexpr float kStep = 0.02f;

void Wall(Vec2 at, Vec2 size) {
    GameObject& go = GameObject::Create("wall");
    go.transform().SetPosition(Vec3(at, 0));
    go.AddComponent<BoxCollider2D>().SetSize(size);
}

// A 10 m wide box (floor and two walls) with the circles in a grid above it.
struct FallingCircles {
    explicit FallingCircles(Engine& engine) : physics(Physics2D::Install(engine)) {
        engine.CreateEmptyScene("Bench");
        Wall(Vec2(0, -0.5f), Vec2(12, 1));
        Wall(Vec2(-5.5f, 10), Vec2(1, 20));
        Wall(Vec2(5.5f, 10), Vec2(1, 20));
        for (int i = 0; i < kCircles; ++i) {
            GameObject& go = GameObject::Create("circle");
            go.AddComponent<CircleCollider2D>().SetRadius(0.2f);
            bodies.push_back(&go.AddComponent<Rigidbody2D>());
        }
        Reset();
    }
    // Back to the grid, at rest, so every run measures the fall and the pile-up.
    void Reset() {
        for (int i = 0; i < kCircles; ++i) {
            bodies[static_cast<size_t>(i)]->SetPosition(Vec2(-4.f + 0.5f * static_cast<float>(i % 17), 2.f + 0.5f * static_cast<float>(i / 17)));
            bodies[static_cast<size_t>(i)]->SetVelocity(Vec2(0, 0));
        }
    }
    Physics2D& physics;
    std::vector<Rigidbody2D*> bodies;
};

void BM_Physics2DStep200FallingCircles(benchmark::State& state) {
    Log::ToStderr(false);
    Engine engine(std::make_shared<ManualTimeSource>());
    FallingCircles scene(engine);
    // 150 steps (3 s) take the circles from the grid to a settled pile.
    constexpr int kStepsPerDrop = 150;
    int step = 0;
    for (auto _ : state) {
        if (step++ == kStepsPerDrop) {
            state.PauseTiming();
            scene.Reset();
            step = 1;
            state.ResumeTiming();
        }
        scene.physics.Simulate(kStep);
    }
    state.counters["contact_pairs"] = static_cast<double>(scene.physics.contactPairCount());
}
BENCHMARK(BM_Physics2DStep200FallingCircles)->Unit(benchmark::kMicrosecond);

}  // namespace
