// One 3D physics step with 300 dynamic bodies (balls and boxes) falling into a walled pit.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics3d/box_collider.h"
#include "engine/physics3d/physics3d.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/physics3d/sphere_collider.h"

namespace {

using namespace vexa;

constexpr int kBodies = 300;
constexpr float kStep = 0.02f;

void Wall(Vec3 at, Vec3 size) {
    GameObject& go = GameObject::Create("wall");
    go.transform().SetPosition(at);
    go.AddComponent<BoxCollider>().SetSize(size);
}

// A 10 x 10 m pit with the bodies in a grid above it, every other one a box.
struct FallingBodies {
    explicit FallingBodies(Engine& engine) : physics(Physics3D::Install(engine)) {
        engine.CreateEmptyScene("Bench");
        Wall(Vec3(0, -0.5f, 0), Vec3(12, 1, 12));
        Wall(Vec3(-5.5f, 5, 0), Vec3(1, 10, 12));
        Wall(Vec3(5.5f, 5, 0), Vec3(1, 10, 12));
        Wall(Vec3(0, 5, -5.5f), Vec3(12, 10, 1));
        Wall(Vec3(0, 5, 5.5f), Vec3(12, 10, 1));
        for (int i = 0; i < kBodies; ++i) {
            GameObject& go = GameObject::Create("body");
            if (i % 2) go.AddComponent<BoxCollider>().SetSize(Vec3(0.4f));
            else go.AddComponent<SphereCollider>().SetRadius(0.2f);
            bodies.push_back(&go.AddComponent<Rigidbody>());
        }
        Reset();
    }
    // Back to the grid, at rest, so every run measures the fall and the pile-up.
    void Reset() {
        for (int i = 0; i < kBodies; ++i) {
            Rigidbody& rb = *bodies[static_cast<size_t>(i)];
            rb.transform().SetPosition(Vec3(-4.f + 0.8f * static_cast<float>(i % 10), 1.f + 0.8f * static_cast<float>(i / 100),
                                            -4.f + 0.8f * static_cast<float>((i / 10) % 10)));
            rb.transform().SetRotation(QuatIdentity());
            rb.SetVelocity(Vec3(0.f));
            rb.SetAngularVelocity(Vec3(0.f));
        }
    }
    Physics3D& physics;
    std::vector<Rigidbody*> bodies;
};

void BM_Physics3DStep300Bodies(benchmark::State& state) {
    Log::ToStderr(false);
    Engine engine(std::make_shared<ManualTimeSource>());
    FallingBodies scene(engine);
    // 150 steps (3 s) take the bodies from the grid to a settled pile.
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
    state.counters["bodies"] = static_cast<double>(scene.physics.bodyCount());
    state.counters["contact_pairs"] = static_cast<double>(scene.physics.contactPairCount());
}
BENCHMARK(BM_Physics3DStep300Bodies)->Unit(benchmark::kMicrosecond);

}  // namespace
