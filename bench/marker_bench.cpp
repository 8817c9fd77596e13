// One frame of the marker maker's mixing stage at phone-screen size with fifteen drops in the air:
// the whole frame headless with the painter drawing it, and the same frame without drawing
// (components, the 2D physics of the drops and their triggers, the animators).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/render_system.h"
#include "engine/setup/standard_systems.h"
#include "rezazavezaz/mixing/mm_game_start.h"
#include "rezazavezaz/mixing/mm_paint_drop.h"
#include "rezazavezaz/scene/workshop_builder.h"

namespace pombo {
namespace {

using namespace vexa;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kDrops = 15;
// Drops are put back before they reach the tube (about 0.9 s of fall), so fifteen are always falling.
constexpr int kFramesPerFall = 30;

class MixingStage {
public:
    explicit MixingStage(bool draw) : clock_(std::make_shared<ManualTimeSource>()), engine_(std::make_unique<Engine>(clock_)) {
        Log::ToStderr(false);
        if (draw) {
            painter_ = Painter::CreateHeadless(1080, 1920);
            StandardSystemsOptions systems = StandardSystemsOptions::None();
            systems.render = systems.canvasHooks = true;
            systems.screen = painter_.get();
            render_ = InstallStandardSystems(*engine_, systems).render;
        }
        engine_->catalogue().AddBuildScene("Workshop", [this](Scene&) { workshop_ = BuildMarkerWorkshop(nullptr); });
        engine_->LoadSceneNow("Workshop");
        Step();
        for (int i = 0; i < kDrops; ++i) workshop_.gameStart->BottleIsPressed(1);
        workshop_.gameStart->DiselectBottle(1);
        Step();
        for (auto* drop : workshop_.gameStartObject->GetComponentsInChildren<MM_PaintDrop>())
            drops_.push_back(drop->GetComponent<Rigidbody2D>());
        Restack();
    }
    ~MixingStage() {
        if (render_) render_->SetScreenPainter(nullptr);
        engine_.reset();
    }

    void Step() {
        clock_->Advance(kFrame);
        engine_->Step();
    }
    // The drops in a falling column under the nozzle, at rest.
    void Restack() {
        const Vec3 spawn = workshop_.dropSpawnPos->transform().position();
        for (size_t i = 0; i < drops_.size(); ++i) {
            drops_[i]->SetPosition({spawn.x, spawn.y - 0.12f * static_cast<float>(i)});
            drops_[i]->SetVelocity({0, 0});
        }
    }
    size_t dropsInTheAir() const { return drops_.size(); }
    int landed() const { return workshop_.gameStart->dropCountFallen; }
    RenderSystem* render() const { return render_; }

private:
    std::shared_ptr<ManualTimeSource> clock_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Painter> painter_;
    RenderSystem* render_ = nullptr;
    MarkerWorkshop workshop_;
    std::vector<Rigidbody2D*> drops_;
};

// `readBack`: every frame is also read back from the painter.
void RunFrames(benchmark::State& state, MixingStage& stage, bool readBack = false) {
    int frame = 0;
    for (auto _ : state) {
        if (++frame == kFramesPerFall) {
            state.PauseTiming();
            stage.Restack();
            frame = 0;
            state.ResumeTiming();
        }
        stage.Step();
        if (readBack) benchmark::DoNotOptimize(stage.render()->ReadScreen());
    }
    state.counters["drops_falling"] = static_cast<double>(stage.dropsInTheAir());
    state.counters["landed"] = stage.landed();
}

void BM_MarkerMixingFrameDrawn(benchmark::State& state) {
    MixingStage stage(true);
    RunFrames(state, stage);
    state.counters["triangles"] = static_cast<double>(stage.render()->lastFrameStats().triangles);
}
BENCHMARK(BM_MarkerMixingFrameDrawn)->Unit(benchmark::kMicrosecond);

// The same frames read back too.
void BM_MarkerMixingFrameDrawnAndRead(benchmark::State& state) {
    MixingStage stage(true);
    RunFrames(state, stage, true);
    state.counters["drawCalls"] = stage.render()->screenPainter()->drawCalls();
}
BENCHMARK(BM_MarkerMixingFrameDrawnAndRead)->Unit(benchmark::kMicrosecond);

void BM_MarkerMixingFrameLogic(benchmark::State& state) {
    MixingStage stage(false);
    RunFrames(state, stage);
}
BENCHMARK(BM_MarkerMixingFrameLogic)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pombo
