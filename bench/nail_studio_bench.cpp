// The nail studio's varnishing, headless at phone-screen size (1080x1920), drawn every frame:
//  - the varnish panel at rest, the reference;
//  - a frame of a long stroke: the finger held down and sweeping across all five nails and back,
//    about 40 px a frame, with the brush cursor following it and the varnish canvas under it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/render/painter.h"
#include "engine/render/render_system.h"
#include "engine/setup/standard_systems.h"
#include "nails/common/nails_pictures.h"
#include "nails/scene/nail_studio_scene.h"
#include "nails/studio/manager.h"

namespace {

using namespace pombo;

constexpr double kFrame = 1.0 / 60.0;

class StudioBench {
public:
    StudioBench() : clock_(std::make_shared<vexa::ManualTimeSource>()), engine_(std::make_unique<vexa::Engine>(clock_)) {
        vexa::Log::ToStderr(false);
        vexa::Application::SetHeadless(true);
        painter_ = vexa::Painter::CreateHeadless(vexa::Screen::width(), vexa::Screen::height());
        vexa::StandardSystemsOptions systems;
        systems.net = false;
        systems.screen = painter_.get();
        vexa::InstallStandardSystems(*engine_, systems);
        RegisterNailStudioScenes(engine_->catalogue());
    }
    ~StudioBench() {
        if (auto* render = vexa::RenderSystem::Find()) render->SetScreenPainter(nullptr);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock_->Advance(kFrame);
            engine_->Step();
        }
    }
    // The studio on its varnish panel with the purple brush out, as its go button leaves it.
    void OpenOnVarnish() {
        engine_->LoadSceneNow(scenes::kNailStudio);
        Step(2);
        nails::manager& m = *FindManager();
        m.onHidePopUpMenuPrincipalCamara();
        ShowBand("BandBarniz");
        m.ChangeColor(2);
        m.AsignColorUseStroke(3);
        m.OnBarniz();
        m.ActivarDraw();
        Step(60);
    }
    vexa::Input& input() { return engine_->input(); }

private:
    nails::manager* FindManager() {
        for (auto* scene : engine_->loadedScenes())
            for (auto* root : scene->GetRootGameObjects())
                if (auto* m = root->GetComponentInChildren<nails::manager>(true)) return m;
        return nullptr;
    }
    void ShowBand(const std::string& name) {
        for (auto* scene : engine_->loadedScenes())
            for (auto* root : scene->GetRootGameObjects())
                root->VisitTree([&](const vexa::GameObject& g) {
                    if (g.name() == name) const_cast<vexa::GameObject&>(g).SetActive(true);
                    return true;
                });
    }

    std::shared_ptr<vexa::ManualTimeSource> clock_;
    std::unique_ptr<vexa::Engine> engine_;
    std::unique_ptr<vexa::Painter> painter_;
};

// Points 40 px apart along a path over the five nails, out and back.
std::vector<vexa::Vec2> LongStroke() {
    const auto nails = nails::nails_pictures::NailCentres(false);
    std::vector<vexa::Vec2> corners(nails.begin(), nails.end());
    corners.insert(corners.end(), nails.rbegin() + 1, nails.rend());
    std::vector<vexa::Vec2> path;
    for (size_t i = 1; i < corners.size(); ++i) {
        const vexa::Vec2 from = corners[i - 1], to = corners[i];
        const int steps = std::max(1, static_cast<int>(glm::length(to - from) / 40.f));
        for (int s = 0; s < steps; ++s) path.push_back(from + (to - from) * (static_cast<float>(s) / steps));
    }
    return path;
}

void BM_NailStudioVarnishIdleFrame(benchmark::State& state) {
    StudioBench bench;
    bench.OpenOnVarnish();
    for (auto _ : state) bench.Step();
}
BENCHMARK(BM_NailStudioVarnishIdleFrame)->Unit(benchmark::kMillisecond);

void BM_NailStudioVarnishLongStrokeFrame(benchmark::State& state) {
    StudioBench bench;
    bench.OpenOnVarnish();
    const std::vector<vexa::Vec2> path = LongStroke();
    bench.input().FeedTouchDown(0, path.front());
    bench.Step();
    size_t at = 0;
    for (auto _ : state) {
        at = (at + 1) % path.size();
        bench.input().FeedTouchMove(0, path[at]);
        bench.Step();
    }
    bench.input().FeedTouchUp(0);
    bench.Step();
    state.counters["pathPoints"] = static_cast<double>(path.size());
}
BENCHMARK(BM_NailStudioVarnishLongStrokeFrame)->Unit(benchmark::kMillisecond);

}  // namespace
