// Particles at phone-screen size (1080x1920), headless: a fountain kept at about 2,000 live particles
// (2,000 a second living one second, 0.2 units = 38 pixels across, soft discs fading out) under an
// orthographic camera. One whole frame (simulation, the draw list, the painter) and the
// simulation step and the draw-list hand-over on their own.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/setup/standard_systems.h"
#include "engine/render/render_system_draw_list.h"

namespace vexa {
namespace {

// Builds a small world with one camera and one particle fountain, then times it at three depths.
// The constructor of Fountain sets up the scene and steps it until births and deaths balance, so
// the timed loops start with a full system. BM_ParticleFrame drives the whole engine through a
// manual clock, while the other two call the particle system directly, with no painter installed
// and the clock standing still. The counters record the load beside each time.
constexpr int kLiveParticles = 2000;
constexpr double kFrame = 1.0 / 60.0;

class Fountain {
public:
    // The clock is declared before the engine, so it exists when the engine takes it. The 90
    // warm-up steps at the end cover 1.5 s, longer than the 1 s lifetime, so the first particles
    // have already died and been replaced.
    explicit Fountain(bool render) : clock_(std::make_shared<ManualTimeSource>()), engine_(std::make_unique<Engine>(clock_)) {
        Random::Seed(7);
        if (render) {
            painter_ = Painter::CreateHeadless(1080, 1920);
            // Starts from no systems and switches on two, so the others add nothing to the frame
            // time.
            StandardSystemsOptions systems = StandardSystemsOptions::None();
            systems.render = systems.canvasHooks = true;
            systems.screen = painter_.get();
            render_ = InstallStandardSystems(*engine_, systems).render;
        }
        engine_->CreateEmptyScene("Bench");
        GameObject& eye = GameObject::Create("Main Camera");
        eye.SetTag(Camera::kMainCameraTag);
        eye.transform().SetPosition(Vec3(0, 0, -10));
        Camera& camera = eye.AddComponent<Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 5.f;

        GameObject& go = GameObject::Create("Fountain");
        go.transform().SetPosition(Vec3(0, -3, 0));
        ParticleSystem& ps = go.AddComponent<ParticleSystem>();
        ps.main.startLifetime = 1.f;
        ps.main.startSpeed = ParticleRange(3.f, 5.f);
        ps.main.startSize = 0.2f;
        ps.main.gravityModifier = 0.4f;
        // The cap matches rate times lifetime: 2000 a second x 1 s = 2000. Change the three
        // together, or the live count drifts from kLiveParticles.
        ps.main.maxParticles = kLiveParticles;
        ps.emission.rateOverTime = static_cast<float>(kLiveParticles);
        ps.shape.angle = 30.f;
        ps.shape.radius = 0.3f;
        ps.colorOverLifetime.enabled = true;
        system_ = &ps;
        // Fill up to the steady state.
        for (int i = 0; i < 90; ++i) Step();
    }
    // Members are destroyed in reverse order, which would free the painter before the engine.
    // Detaching the painter and resetting the engine by hand keeps the renderer from outliving
    // what it draws on.
    ~Fountain() {
        if (render_) render_->SetScreenPainter(nullptr);
        engine_.reset();
    }

    void Step() {
        clock_->Advance(kFrame);
        engine_->Step();
    }
    ParticleSystem& system() { return *system_; }
    Camera& camera() { return *Camera::main(); }
    RenderSystem* render() { return render_; }

private:
    std::shared_ptr<ManualTimeSource> clock_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Painter> painter_;
    // Stays null when the fountain is built with render false, so only BM_ParticleFrame may
    // dereference it.
    RenderSystem* render_ = nullptr;
    ParticleSystem* system_ = nullptr;
};

void BM_ParticleFrame(benchmark::State& state) {
    Fountain fountain(true);
    for (auto _ : state) fountain.Step();
    state.counters["particles"] = fountain.system().particleCount();
    state.counters["triangles"] = static_cast<double>(fountain.render()->lastFrameStats().triangles);
}
BENCHMARK(BM_ParticleFrame)->Unit(benchmark::kMillisecond);

void BM_ParticleSimulation(benchmark::State& state) {
    Fountain fountain(false);
    for (auto _ : state) fountain.system().Simulate(static_cast<float>(kFrame));
    state.counters["particles"] = fountain.system().particleCount();
}
BENCHMARK(BM_ParticleSimulation)->Unit(benchmark::kMicrosecond);

// The camera-facing quads handed to a draw list and sorted, without painting them.
void BM_ParticleDrawList(benchmark::State& state) {
    // Nothing is simulated inside the loop, so each pass submits the same particles, and one view
    // and one lighting serve them all.
    Fountain fountain(false);
    const Lighting lighting = Lighting::Gather(RenderSystem::kDefaultAmbient);
    DrawList list;
    const CameraView view = fountain.camera().View();
    for (auto _ : state) {
        list.Begin(view, lighting);
        fountain.system().Submit(list);
        benchmark::DoNotOptimize(list.triangleCount());
    }
    state.counters["triangles"] = static_cast<double>(list.triangleCount());
}
BENCHMARK(BM_ParticleDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vexa
