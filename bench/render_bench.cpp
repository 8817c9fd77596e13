// One frame of a busy world at phone-screen size (1080x1920), headless: 200 sprites (textured,
// most of them turned, in several sorting orders) and 20 lit meshes (spheres and cubes) under one
// camera, with and without reading the frame back. Sprites are 96 pixels across (a grid of items) or
// 230 (overlapping, about five screens of overdraw): the fill rate is the cost.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/palette.h"
#include "engine/render/primitives.h"
#include "engine/render/procedural.h"
#include "engine/render/render_system.h"
#include "engine/setup/standard_systems.h"
#include "engine/render/sprite_renderer.h"

namespace vexa {
namespace {

// Times whole engine frames of a fixed, crowded scene, once as plain frames and once with the
// picture read back. BusyWorld builds everything in its constructor from loop indices, with no
// random numbers, so runs with the same arguments get the same scene. The benchmarks then only
// advance a manual clock and step the engine. Both take the same two switches, perspective and
// sprite size, so matching rows can be compared to see what the read-back adds.
constexpr int kSprites = 200;
constexpr int kMeshes = 20;

class BusyWorld {
public:
    BusyWorld(bool perspective, bool bigSprites)
        : clock_(std::make_shared<ManualTimeSource>()), engine_(std::make_unique<Engine>(clock_)) {
        painter_ = Painter::CreateHeadless(1080, 1920);
        StandardSystemsOptions systems = StandardSystemsOptions::None();
        // Only drawing and the canvas hooks run, which keeps the other standard systems out of the
        // measured frame.
        systems.render = systems.canvasHooks = true;
        systems.screen = painter_.get();
        render_ = InstallStandardSystems(*engine_, systems).render;
        engine_->CreateEmptyScene("Bench");

        GameObject& eye = GameObject::Create("Main Camera");
        eye.SetTag(Camera::kMainCameraTag);
        Camera& camera = eye.AddComponent<Camera>();
        if (perspective) {
            eye.transform().SetPosition(Vec3(0, 1, -14));
            eye.transform().SetEulerAngles(Vec3(4, 0, 0));
            camera.fieldOfView = 50.f;
        } else {
            eye.transform().SetPosition(Vec3(0, 0, -10));
            camera.orthographic = true;
            camera.orthographicSize = 5.f;
        }
        GameObject::Create("Sun").AddComponent<Light>().transform().SetEulerAngles(Vec3(40, 30, 0));

        std::vector<SpritePtr> looks;
        for (size_t i = 0; i < 4; ++i) {
            const Rgba8 colour = palette::kGameColors[i % palette::kGameColors.size()];
            // 120 pixel pictures at 0.5 or 1.2 units; the camera shows 192 pixels a unit.
            const float pixelsPerUnit = bigSprites ? 100.f : 240.f;
            // Odd entries are discs and even ones stars. The sprites share these four pictures
            // instead of owning one each.
            looks.push_back(Sprite::FromTexture(i % 2 ? DiscShape{120, colour}.Draw() : StarShape{120, colour}.Draw(), {},
                                                pixelsPerUnit));
        }
        for (int i = 0; i < kSprites; ++i) {
            GameObject& go = GameObject::Create("sprite");
            // Ten columns and twenty rows, with a small spread in depth. Sprite 37 is in column 7,
            // row 3, at x = 1.35, y = -3.15, z = 0.2.
            go.transform().SetPosition(Vec3(-2.5f + (i % 10) * 0.55f, -4.5f + (i / 10) * 0.45f, (i % 7) * 0.1f));
            // The angle follows the column, because i % 5 repeats twice in a row of ten: columns 0
            // and 5 stay upright and the others turn by 15 to 60 degrees.
            go.transform().SetEulerAngles(Vec3(0, 0, (i % 5) * 15.f));
            SpriteRenderer& sprite = go.AddComponent<SpriteRenderer>();
            sprite.sprite = looks[i % looks.size()];
            // Three orders against four looks repeat only every 12 sprites, so each sorting order
            // contains all four pictures.
            sprite.SetSortingOrder(i % 3);
        }
        for (int i = 0; i < kMeshes; ++i) {
            GameObject& go = CreatePrimitive(i % 2 ? PrimitiveType::Cube : PrimitiveType::Sphere);
            // Five columns and four rows at z = -1, nearer to the camera than the sprites, whose z
            // runs from 0 to 0.6.
            go.transform().SetPosition(Vec3(-2.f + (i % 5) * 1.f, -3.f + (i / 5) * 1.5f, -1.f));
            go.transform().SetEulerAngles(Vec3(20.f * i, 30.f * i, 0));
            go.transform().SetLocalScale(Vec3(0.8f));
            // With 20 meshes red climbs from 0.3 to 0.87 and blue falls from 0.9 to 0.33. Beyond
            // 24 meshes red would pass 1.
            go.GetComponent<MeshRenderer>()->material().SetColor(Color(0.3f + 0.03f * i, 0.5f, 0.9f - 0.03f * i, 1.f));
        }
        Step();  // uploads happen in the first frame
    }
    // The painter is declared after the engine and would be destroyed first, so the renderer lets
    // go of it and the engine is torn down here, while the painter still exists.
    ~BusyWorld() {
        render_->SetScreenPainter(nullptr);
        engine_.reset();
    }

    void Step() {
        // The clock moves first, so that the engine's step sees a sixtieth of a second gone by.
        clock_->Advance(1.0 / 60.0);
        engine_->Step();
    }
    RenderSystem& render() { return *render_; }

private:
    std::shared_ptr<ManualTimeSource> clock_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Painter> painter_;
    RenderSystem* render_ = nullptr;
};

void BM_WorldFrame(benchmark::State& state) {
    BusyWorld world(state.range(0) != 0, state.range(1) != 0);
    for (auto _ : state) world.Step();
    state.counters["triangles"] = static_cast<double>(world.render().lastFrameStats().triangles);
}
// The product of the two lists gives four runs. The world is built before the timed loop, so its
// set-up and first frame are not counted.
BENCHMARK(BM_WorldFrame)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"perspective", "big"})->Unit(benchmark::kMillisecond);

void BM_WorldFrameWithReadBack(benchmark::State& state) {
    BusyWorld world(state.range(0) != 0, state.range(1) != 0);
    for (auto _ : state) {
        world.Step();
        benchmark::DoNotOptimize(world.render().ReadScreen());
    }
}
BENCHMARK(BM_WorldFrameWithReadBack)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"perspective", "big"})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vexa
