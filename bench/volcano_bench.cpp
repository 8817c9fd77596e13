// The volcano's two heaviest frames, headless at phone-screen size (1080x1920), drawn every frame:
//  - the eruption at its fullest: the lava column, the rocks and the boom all alive, the lava
//    running down (the volcano's picture composed again each frame), the camera shaking;
//  - a painting frame of a fast stroke: a finger jumping about 480 px a frame across the volcano,
//    filled in with a paint point every minDistanceToSubPaint pixels (each one a ray cast and a stamp).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "chemistry/common/chemistry_addresses.h"
#include "chemistry/volcano/vol_explode.h"
#include "chemistry/volcano/vol_main.h"
#include "chemistry/volcano/volcan_painter.h"
#include "chemistry/scene/volcan_scene.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/painter.h"
#include "engine/render/render_system.h"
#include "engine/setup/standard_systems.h"

namespace {

using namespace pombo;

constexpr double kFrame = 1.0 / 60.0;

class VolcanBench {
public:
    VolcanBench() : clock_(std::make_shared<vexa::ManualTimeSource>()), engine_(std::make_unique<vexa::Engine>(clock_)) {
        vexa::Log::ToStderr(false);
        vexa::Application::SetHeadless(true);
        vexa::Random::Seed(7u);
        painter_ = vexa::Painter::CreateHeadless(vexa::Screen::width(), vexa::Screen::height());
        vexa::StandardSystemsOptions systems;
        systems.net = false;
        systems.screen = painter_.get();
        vexa::InstallStandardSystems(*engine_, systems);
        engine_->catalogue().AddAddressedScene(chemistry::kVolcanAddress, BuildVolcanScene);
    }
    ~VolcanBench() {
        if (auto* render = vexa::RenderSystem::Find()) render->SetScreenPainter(nullptr);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock_->Advance(kFrame);
            engine_->Step();
        }
    }
    // A fresh volcano with `tablets` tablets in, on its volcano stage in place.
    Vol_Main& OpenOnVolcanoStage(int tablets) {
        engine_->LoadSceneNow(chemistry::kVolcanAddress);
        Step();
        Vol_Main& main = *Vol_Main::instace;
        for (int i = 0; i < tablets; ++i) main.AddTablet(i % Vol_Main::kTabletKinds);
        main.GoToVolcanSelection();
        Step(static_cast<int>(5.2 / kFrame));
        return main;
    }
    vexa::Input& input() { return engine_->input(); }

private:
    std::shared_ptr<vexa::ManualTimeSource> clock_;
    std::unique_ptr<vexa::Engine> engine_;
    std::unique_ptr<vexa::Painter> painter_;
};

// What every volcano-stage frame costs before anything happens: the reference for the two below.
void BM_VolcanStageIdleFrame(benchmark::State& state) {
    VolcanBench bench;
    bench.OpenOnVolcanoStage(1);
    for (auto _ : state) bench.Step();
}
BENCHMARK(BM_VolcanStageIdleFrame)->Unit(benchmark::kMillisecond);

// The column builds up over its particles' life while the rocks' burst is still in the air: the most
// particles are alive from about 1.3 s to 1.9 s after the explosion (the boom, quick at full heat, is
// over by then). Frames of that window are timed; between windows a new eruption is set up.
// `readBack`: every frame is also read back from the painter.
void RunEruptionFrames(benchmark::State& state, bool readBack) {
    VolcanBench bench;
    constexpr int kSkipFrames = 78;    // 1.3 s
    constexpr int kWindowFrames = 36;  // to 1.9 s
    int frameInWindow = kWindowFrames;
    Vol_Explode* explode = nullptr;
    int particles = 0;
    for (auto _ : state) {
        if (frameInWindow == kWindowFrames) {
            state.PauseTiming();
            Vol_Main& main = bench.OpenOnVolcanoStage(4);
            main.temperaturaSlider->SetValue(1.f);
            main.FinishChangeTemp();
            explode = main.volExplode.get();
            while (!explode->startLava) bench.Step();
            bench.Step(kSkipFrames);
            // The driver may still be drawing the set-up frames: let it finish before the clock runs.
            if (readBack) benchmark::DoNotOptimize(vexa::RenderSystem::Find()->ReadScreen());
            frameInWindow = 0;
            state.ResumeTiming();
        }
        bench.Step();
        if (readBack) benchmark::DoNotOptimize(vexa::RenderSystem::Find()->ReadScreen());
        ++frameInWindow;
        particles = std::max(particles, explode->columnParticle->particleCount() + explode->rockParticle->particleCount() +
                                            explode->boomParticle->particleCount());
    }
    state.counters["mostParticles"] = particles;
    state.counters["drawCalls"] = vexa::RenderSystem::Find()->screenPainter()->drawCalls();
}

void BM_VolcanEruptionFrame(benchmark::State& state) { RunEruptionFrames(state, false); }
BENCHMARK(BM_VolcanEruptionFrame)->Unit(benchmark::kMillisecond);

// The same frames read back too.
void BM_VolcanEruptionFrameDrawnAndRead(benchmark::State& state) {
    RunEruptionFrames(state, true);
}
BENCHMARK(BM_VolcanEruptionFrameDrawnAndRead)->Unit(benchmark::kMillisecond);

// The finger swings between two points about 480 px apart over the volcano, one jump a frame.
void BM_VolcanFastStrokeFrame(benchmark::State& state) {
    VolcanBench bench;
    Vol_Main& main = bench.OpenOnVolcanoStage(1);
    main.PaintVolcan(0);
    VolcanPainter& painter = *main.painter;
    vexa::GameObject* volcan = vexa::GameObject::Find("Volcan");
    const vexa::Vec2 centre = *vexa::Screen::CenterOf(*volcan);
    const vexa::Vec2 ends[2] = {centre + vexa::Vec2(-240, -20), centre + vexa::Vec2(240, 40)};
    bench.input().FeedTouchDown(0, ends[0]);
    bench.Step();
    int side = 1;
    const int before = painter.paintCalls();
    int frames = 0;
    for (auto _ : state) {
        bench.input().FeedTouchMove(0, ends[side]);
        side = 1 - side;
        bench.Step();
        ++frames;
    }
    bench.input().FeedTouchUp(0);
    state.counters["paintsPerFrame"] = frames ? static_cast<double>(painter.paintCalls() - before) / frames : 0.0;
}
BENCHMARK(BM_VolcanFastStrokeFrame)->Unit(benchmark::kMillisecond);

}  // namespace
