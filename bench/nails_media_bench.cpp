// The nail studio's final picture at 1080 x 1920: the screen drawn and read back into an opaque
// capture, its PNG encoding, and the whole save to a file; and a compact-mode stroke's read-back.
// The screen shows a busy final hand: a full-screen surface with a long stroke and every sticker.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/image_codec.h"
#include "engine/render/painter.h"
#include "engine/render/render_system.h"
#include "engine/setup/standard_systems.h"
#include "nails/draw/draw_script.h"
#include "nails/share/share_emoji.h"
#include "nails/stickers/sticker_creator.h"
#include "nails/stickers/sticker_pictures.h"
#include "ui/kit/scene_kit.h"

namespace pombo::nails {
namespace {

class FinalScreen {
public:
    FinalScreen() : clock_(std::make_shared<vexa::ManualTimeSource>()), engine_(std::make_unique<vexa::Engine>(clock_)) {
        painter_ = vexa::Painter::CreateHeadless(1080, 1920);
        vexa::StandardSystemsOptions systems = vexa::StandardSystemsOptions::None();
        systems.render = systems.canvasHooks = systems.events = true;
        systems.screen = painter_.get();
        systems.drawScreenEveryFrame = false;
        vexa::InstallStandardSystems(*engine_, systems);
        engine_->CreateEmptyScene("VIRA");
        vexa::GameObject& canvas = kit::Canvas("Canvas");
        vexa::GameObject& hand = kit::Panel(canvas.transform(), "hand", kit::Place::Fill(), kit::FromPalette(vexa::palette::kBackground));
        canvas_ = &DrawScript::AddTo(hand);
        canvas_->SetBrushSize(40);
        vexa::GameObject& layer = kit::Rect(canvas.transform(), "StickerLayer", kit::Place::Fill());
        vexa::GameObject& menu = kit::Rect(canvas.transform(), "menuStickers", kit::Place::BottomBand(400));
        StickerCreator::AddTo(menu, layer.transform());
        Step();
        Stroke();
        PlaceEverySticker(menu);
        Step();
    }
    ~FinalScreen() {
        vexa::RenderSystem::Find()->SetScreenPainter(nullptr);
        engine_.reset();
    }
    void Step() {
        clock_->Advance(1.0 / 60.0);
        engine_->Step();
    }
    // A long stroke zig-zagging over the hand.
    void Stroke() {
        vexa::Input& in = engine_->input();
        in.FeedTouchDown(0, {100, 300});
        Step();
        for (int i = 1; i <= 40; ++i) {
            in.FeedTouchMove(0, {100.f + 22.f * i, 300.f + (i % 2 ? 1300.f : 0.f)});
            Step();
        }
        in.FeedTouchUp(0);
        Step();
    }
    DrawScript& canvas() { return *canvas_; }

    // Every sticker of the sheet, in rows of five over the hand.
    static void PlaceEverySticker(vexa::GameObject& menu) {
        int i = 0;
        for (vexa::Transform* card : menu.transform().children()) {
            auto* creator = card->GetChild(0)->gameObject().GetComponent<StickerCreator>();
            vexa::GameObject* sticker = creator ? creator->CreateSticker() : nullptr;
            if (!sticker) continue;
            sticker->transform().Translate({(i % 5) * 180.f - 360.f, (i / 5) * 260.f, 0});
            ++i;
        }
    }

private:
    std::shared_ptr<vexa::ManualTimeSource> clock_;
    std::unique_ptr<vexa::Engine> engine_;
    std::unique_ptr<vexa::Painter> painter_;
    DrawScript* canvas_ = nullptr;
};

// Each frame draws anew: the capture draws the screen when it is read.
void BM_NailsCaptureDrawnAndRead(benchmark::State& state) {
    FinalScreen screen;
    for (auto _ : state) {
        screen.Step();
        benchmark::DoNotOptimize(ShareEmoji::CaptureScreen());
    }
}
BENCHMARK(BM_NailsCaptureDrawnAndRead)->Unit(benchmark::kMillisecond);

void BM_NailsCaptureEncode(benchmark::State& state) {
    FinalScreen screen;
    screen.Step();
    const vexa::TexturePtr picture = ShareEmoji::CaptureScreen();
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = vexa::EncodePng(*picture).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_NailsCaptureEncode)->Unit(benchmark::kMillisecond);

// What a share does: draw, read, encode, write beside the old file and move it over.
void BM_NailsCaptureAndWrite(benchmark::State& state) {
    FinalScreen screen;
    const std::string file = (std::filesystem::temp_directory_path() / ("pombo-nails-bench-" + std::to_string(::getpid()) + ".png")).string();
    for (auto _ : state) {
        screen.Step();
        const vexa::TexturePtr picture = ShareEmoji::CaptureScreen();
        benchmark::DoNotOptimize(ShareEmoji::WritePicture(*picture, file));
    }
    std::error_code ec;
    std::filesystem::remove(file, ec);
}
BENCHMARK(BM_NailsCaptureAndWrite)->Unit(benchmark::kMillisecond);

// A compact-mode stroke on the full-screen hand: the stroke, then its flattening at the end of the frame.
void BM_NailsCompactStroke(benchmark::State& state) {
    FinalScreen screen;
    screen.canvas().optimize = true;
    for (auto _ : state) screen.Stroke();
}
BENCHMARK(BM_NailsCompactStroke)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pombo::nails
