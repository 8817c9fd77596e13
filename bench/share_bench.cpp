// The marker maker's share picture: its camera drawing the 800 x 800 view (the marker, its felt tip and
// its name on a world canvas) into the render texture, the copy into the captured texture, the read-back
// and the PNG encoding, together and apart.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/render/image_codec.h"
#include "engine/render/painter.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "engine/setup/standard_systems.h"
#include "rezazavezaz/share/mm_share_stage.h"
#include "rezazavezaz/share/screenshot_share.h"

namespace pombo {
namespace {

class ShareView {
public:
    ShareView() : clock_(std::make_shared<vexa::ManualTimeSource>()), engine_(std::make_unique<vexa::Engine>(clock_)) {
        painter_ = vexa::Painter::CreateHeadless(1080, 1920);
        vexa::StandardSystemsOptions systems = vexa::StandardSystemsOptions::None();
        systems.render = systems.canvasHooks = true;
        systems.screen = painter_.get();
        systems.drawScreenEveryFrame = false;
        vexa::InstallStandardSystems(*engine_, systems);
        engine_->CreateEmptyScene("RezazaVezaz");
        stage_ = BuildShareStage(nullptr);
        stage_.shareText->text = "Limón";
        stage_.shareAlgodon->color = vexa::Color(0.70f, 0.82f, 0.49f, 1);
        share().renderCamera->SetActive(true);
        Step();  // uploads happen in the first frame
    }
    ~ShareView() {
        vexa::RenderSystem::Find()->SetScreenPainter(nullptr);
        engine_.reset();
    }
    ScreenshotShare& share() { return *stage_.share; }
    void Step() {
        clock_->Advance(1.0 / 60.0);
        engine_->Step();
    }
    // What a capture does once the camera has drawn: the copy into the captured picture.
    void Copy() { share().screenShotRender->Store(*share().cameraRender->texture()); }
    // What the share does with it: a readable copy, encoded.
    size_t Encode() {
        vexa::TexturePtr readable = share().screenShotRender->ReadPixels();
        return vexa::EncodePng(*readable).size();
    }

private:
    std::shared_ptr<vexa::ManualTimeSource> clock_;
    std::unique_ptr<vexa::Engine> engine_;
    std::unique_ptr<vexa::Painter> painter_;
    MarkerShareStage stage_;
};

void BM_ShareCaptureAndEncode(benchmark::State& state) {
    ShareView view;
    size_t bytes = 0;
    for (auto _ : state) {
        view.Step();
        view.Copy();
        bytes = view.Encode();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ShareCaptureAndEncode)->Unit(benchmark::kMillisecond);

void BM_ShareCameraFrame(benchmark::State& state) {
    ShareView view;
    for (auto _ : state) view.Step();
}
BENCHMARK(BM_ShareCameraFrame)->Unit(benchmark::kMillisecond);

void BM_ShareCopyAndEncode(benchmark::State& state) {
    ShareView view;
    for (auto _ : state) {
        view.Copy();
        benchmark::DoNotOptimize(view.Encode());
    }
}
BENCHMARK(BM_ShareCopyAndEncode)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pombo
