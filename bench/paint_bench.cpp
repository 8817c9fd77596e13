// One painting frame of a fast stroke: 20 finger points across a sphere on a 512 x 512 canvas, each
// found by a ray on its mesh collider and joined to the last with fill-in stamps.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/paint/paint_canvas.h"
#include "engine/paint/paint_stroke.h"
#include "engine/physics3d/mesh_collider.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/primitives.h"

namespace {

using namespace vexa;

constexpr int kPointsPerFrame = 20;

struct PaintedSphere {
    PaintedSphere() {
        Log::ToStderr(false);
        engine.CreateEmptyScene("Bench");
        GameObject& go = CreatePrimitive(PrimitiveType::Sphere, "Sphere");
        go.transform().SetPosition(Vec3(0, 0, 5));
        go.transform().SetLocalScale(Vec3(4.f));
        go.AddComponent<MeshCollider>();
        canvas = &go.AddComponent<PaintCanvas>();
        canvas->SetTextureSize(512, 512);
        // A swipe across the sphere's face from left to right, slightly rising.
        for (int i = 0; i < kPointsPerFrame; ++i) {
            const float t = static_cast<float>(i) / (kPointsPerFrame - 1);
            rays.emplace_back(Vec3(-1.6f + 3.2f * t, -0.5f + t, -10.f), Vec3s::forward);
        }
    }
    Engine engine;
    PaintCanvas* canvas = nullptr;
    std::vector<Ray> rays;
};

void BM_PaintFastStrokeFrame(benchmark::State& state) {
    PaintedSphere scene;
    const Brush brush(Color::Red(), static_cast<float>(state.range(0)) / 1000.f, 0.5f);
    int64_t stamps = 0;
    for (auto _ : state) {
        PaintStroke stroke(*scene.canvas, brush);
        for (const Ray& ray : scene.rays) {
            RaycastHit hit;
            if (Physics3D::Raycast(ray, hit)) stroke.AddHit(hit);
        }
        stamps += stroke.stampCount();
        benchmark::DoNotOptimize(scene.canvas->paintTexture()->version());
    }
    state.counters["stamps/frame"] = static_cast<double>(stamps) / static_cast<double>(state.iterations());
}
// Brush radius in thousandths of the texture side.
BENCHMARK(BM_PaintFastStrokeFrame)->Arg(20)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_PaintWorldPointStrokeFrame(benchmark::State& state) {
    PaintedSphere scene;
    std::vector<Vec3> points;
    for (const Ray& ray : scene.rays) {
        RaycastHit hit;
        if (Physics3D::Raycast(ray, hit)) points.push_back(hit.point);
    }
    const Brush brush(Color::Blue(), 0.02f, 0.5f);
    for (auto _ : state) {
        PaintStroke stroke(*scene.canvas, brush);
        for (Vec3 p : points) stroke.AddWorldPoint(p);
        benchmark::DoNotOptimize(scene.canvas->paintTexture()->version());
    }
}
BENCHMARK(BM_PaintWorldPointStrokeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
