// What a scene switch costs on the frame that builds the scene, the first time (the picture cache
// empty) and again (its pictures cached); and one full-screen procedural picture.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/scene_registry.h"
#include "chemistry/scene/chemistry_warmup.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/render/painter.h"
#include "engine/render/procedural.h"
#include "engine/render/procedural_key.h"
#include "engine/render/procedural_warmup.h"
#include "engine/render/render_system.h"
#include "engine/setup/standard_systems.h"
#include "rezazavezaz/scene/workshop_warmup.h"
#include "services/scene_addresses.h"

namespace {

namespace scenes = pombo::scenes;
// The position in this array is the benchmark argument, so argument 0 builds kMenu and 5 builds
// kRezazaVezaz. The DenseRange(0, 5) registrations below must change together with it, because an
// index past the end would read outside the array.
const char* const kScenes[] = {scenes::kMenu, scenes::kChemistry, scenes::kVolcan,
                               scenes::kSlime, scenes::kLavaLamp, scenes::kRezazaVezaz};

class SceneHost {
public:
    SceneHost() : clock_(std::make_shared<vexa::ManualTimeSource>()), engine_(std::make_unique<vexa::Engine>(clock_)) {
        vexa::Log::ToStderr(false);
        vexa::Application::SetHeadless(true);
        // A fixed seed gives each host the same random sequence, so runs can be compared.
        vexa::Random::Seed(7u);
        painter_ = vexa::Painter::CreateHeadless(vexa::Screen::width(), vexa::Screen::height());
        vexa::StandardSystemsOptions systems;
        systems.net = false;
        // The render system gets a plain pointer; the host keeps ownership and has to take it back
        // in the destructor.
        systems.screen = painter_.get();
        vexa::InstallStandardSystems(*engine_, systems);
        pombo::RegisterScenes(engine_->catalogue());
    }
    // painter_ is declared last and so destroyed first, while the engine is still alive. Detaching
    // it here keeps the render system from holding a pointer to a destroyed painter.
    ~SceneHost() {
        if (auto* render = vexa::RenderSystem::Find()) render->SetScreenPainter(nullptr);
    }
    void Build(const char* scene) {
        engine_->LoadSceneNow(scene);
        // The clock moves only when told to; without this the step would see no time pass.
        clock_->Advance(1.0 / 60.0);
        engine_->Step();  // Start and the first drawn frame
    }

private:
    std::shared_ptr<vexa::ManualTimeSource> clock_;
    std::unique_ptr<vexa::Engine> engine_;
    std::unique_ptr<vexa::Painter> painter_;
};

void BM_SceneBuildFirstTime(benchmark::State& state) {
    const char* scene = kScenes[state.range(0)];
    SceneHost host;
    for (auto _ : state) {
        state.PauseTiming();
        vexa::ProceduralCache::Shared().Clear();
        host.Build(scenes::kMenu);
        // The menu build has just put its own pictures in the cache. Without this second clear, a
        // picture shared by the menu and the measured scene would be found there and its drawing
        // left out of the time.
        vexa::ProceduralCache::Shared().Clear();
        state.ResumeTiming();
        host.Build(scene);
    }
    state.SetLabel(scene);
}
// Process CPU time counts the work of all threads, and real time decides how many iterations run.
BENCHMARK(BM_SceneBuildFirstTime)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// As the first time, but with the engine's shapes of an earlier run drawn ahead (the warm-up).
void BM_SceneBuildAfterWarmup(benchmark::State& state) {
    const char* scene = kScenes[state.range(0)];
    SceneHost host;
    // Starting from an empty cache keeps pictures of earlier benchmarks out of the key list
    // gathered below.
    vexa::ProceduralCache::Shared().Clear();
    host.Build(scene);
    // The keys are copied because each round clears the cache they come from.
    std::vector<std::string> shapes;
    for (const std::string& key : vexa::ProceduralCache::Shared().drawOrder())
        if (vexa::ProceduralKey::IsShapeKey(key)) shapes.push_back(key);
    for (auto _ : state) {
        state.PauseTiming();
        vexa::ProceduralCache::Shared().Clear();
        // Unlike the first-time benchmark, no clear follows this build: the timed part finds the
        // menu's pictures cached as well as the shapes.
        host.Build(scenes::kMenu);
        for (const std::string& key : shapes)
            vexa::ProceduralCache::Shared().GetOrDraw(key, [&key] { return vexa::ProceduralKey::Draw(key); });
        state.ResumeTiming();
        host.Build(scene);
    }
    state.SetLabel(std::string(scene) + ", " + std::to_string(shapes.size()) + " shapes ahead");
}
BENCHMARK(BM_SceneBuildAfterWarmup)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// As after the warm-up, and the games' own pictures and sounds drawn ahead too (what the window
// does while the menu is up).
void BM_SceneBuildAfterGameWarmup(benchmark::State& state) {
    const char* scene = kScenes[state.range(0)];
    SceneHost host;
    vexa::ProceduralCache::Shared().Clear();
    host.Build(scene);
    std::vector<std::string> shapes;
    for (const std::string& key : vexa::ProceduralCache::Shared().drawOrder())
        if (vexa::ProceduralKey::IsShapeKey(key)) shapes.push_back(key);
    for (auto _ : state) {
        state.PauseTiming();
        vexa::ProceduralCache::Shared().Clear();
        host.Build(scenes::kMenu);
        for (const std::string& key : shapes)
            vexa::ProceduralCache::Shared().GetOrDraw(key, [&key] { return vexa::ProceduralKey::Draw(key); });
        // A new queue is needed each round, since drawing uses it up. Nothing can exist below
        // /dev/null, which is not a directory, so no saved list from an earlier run can add to the
        // work; the shapes come from the loop above.
        vexa::ProceduralWarmup warmup("/dev/null/none");
        pombo::QueueWorkshopWarmup(warmup);
        pombo::chemistry::QueueChemistryWarmup(warmup);
        // Finishing the whole queue before the timer resumes keeps its cost out of the measured
        // build.
        warmup.DrawAll();
        state.ResumeTiming();
        host.Build(scene);
    }
    state.SetLabel(std::string(scene) + ", games' pictures ahead");
}
// The untimed set-up of each round is long: a few rounds are enough.
BENCHMARK(BM_SceneBuildAfterGameWarmup)->DenseRange(0, 5)->Iterations(5)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The longest single warm-up task, sounds included (they are made once a process, so one
// iteration): the frame it lands on while the menu is up.
void BM_GameWarmupLongestTask(benchmark::State& state) {
    SceneHost host;
    host.Build(scenes::kMenu);
    for (auto _ : state) {
        vexa::ProceduralCache::Shared().Clear();
        vexa::ProceduralWarmup warmup("/dev/null/none");
        pombo::QueueWorkshopWarmup(warmup);
        pombo::chemistry::QueueChemistryWarmup(warmup);
        double longest = 0;
        int tasks = 0;
        // The loop header does the timing: DoNext runs one task as the condition, the body
        // measures it, and the increment restarts the clock and counts it. The final call, which
        // finds nothing left, is not counted. Tasks of 2, 9 and 4 ms give a longest of 9 ms and a
        // count of 3.
        for (auto start = std::chrono::steady_clock::now(); warmup.DoNext(); start = std::chrono::steady_clock::now(), ++tasks)
            longest = std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.counters["longest_ms"] = longest * 1000.0;
        state.counters["tasks"] = tasks;
    }
}
BENCHMARK(BM_GameWarmupLongestTask)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SceneBuildAgain(benchmark::State& state) {
    const char* scene = kScenes[state.range(0)];
    SceneHost host;
    // This untimed build fills the cache, and nothing clears it afterwards, so the timed builds
    // reuse the pictures.
    host.Build(scene);
    for (auto _ : state) {
        state.PauseTiming();
        host.Build(scenes::kMenu);
        state.ResumeTiming();
        host.Build(scene);
    }
    state.SetLabel(scene);
}
BENCHMARK(BM_SceneBuildAgain)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_FullScreenRoundedRect(benchmark::State& state) {
    const vexa::RoundedRectShape shape{1080, 1920, 60, vexa::palette::kWhite, {8, vexa::palette::kTextDark}};
    // Draw is called on the shape directly, not through the cache, so each iteration pays for the
    // full picture.
    for (auto _ : state) benchmark::DoNotOptimize(shape.Draw());
}
BENCHMARK(BM_FullScreenRoundedRect)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
