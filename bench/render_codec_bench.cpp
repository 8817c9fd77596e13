// Costs of the CPU graphics at phone-screen size (1080x1920): PNG/JPEG coding of a screenshot-like
// picture, text rasterising, and a headless frame of 60 textured quads and 60 texts with read-back.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/render/font.h"
#include "engine/render/image_codec.h"
#include "engine/render/painter.h"
#include "engine/render/palette.h"
#include "engine/render/procedural.h"

namespace vexa {
namespace {

// Measures the picture coders, the text renderer and the painter directly, with no engine or
// scene. MakeLooks and MakeLabels supply the content, RenderLabels turns the strings into
// textures, and DrawFrame lays both out on one screen. That same frame serves twice: Screenshot
// keeps one copy as the input of the four coding benchmarks, and the headless benchmark draws it
// again and again. Inputs are prepared before each timed loop, so only the named work is counted.
constexpr int kScreenWidth = 1080;
constexpr int kScreenHeight = 1920;
// DrawFrame indexes both the looks and the labels up to this count, so both lists must hold at
// least this many entries.
constexpr int kItems = 60;

std::vector<TexturePtr> MakeLooks() {
    std::vector<TexturePtr> looks;
    for (int i = 0; i < kItems; ++i) {
        const Rgba8 colour = palette::kGameColors[i % palette::kGameColors.size()];
        switch (i % 4) {
            case 0: looks.push_back(RoundedRectShape{220, 120, 24, colour, {4, palette::kTextDark}}.Draw()); break;
            case 1: looks.push_back(DiscShape{140, colour}.Draw()); break;
            case 2: looks.push_back(StarShape{150, colour}.Draw()); break;
            // Only odd i reach this case, so i % 10 gives just 3, 7, 1, 5 and 9: five different
            // icons, each used three times.
            default: looks.push_back(IconShape{static_cast<Icon>(i % 10), 128, colour}.Draw()); break;
        }
    }
    return looks;
}

std::vector<std::string> MakeLabels() {
    std::vector<std::string> labels;
    // The number makes each label different, so no text repeats within one pass. The accented
    // letters bring in characters outside ASCII.
    for (int i = 0; i < kItems; ++i) labels.push_back("¡Nivel " + std::to_string(i + 1) + ": niño, máquina!");
    return labels;
}

// Returns the textures in the order of the labels, which lets DrawFrame pair a label with its look
// by index. The caller owns the renderer, so it can be reused across calls.
std::vector<TexturePtr> RenderLabels(TextRenderer& text, const std::vector<std::string>& labels) {
    std::vector<TexturePtr> textures;
    TextStyle style;
    style.pixelSize = 40;
    style.color = palette::kTextDark;
    for (const auto& label : labels) textures.push_back(text.Render(label, style));
    return textures;
}

// Quads are drawn in call order: the background first, then each look followed by its label, so
// later items cover earlier ones. The frame is left ready for the caller to read back.
void DrawFrame(Painter& painter, const TexturePtr& background, const std::vector<TexturePtr>& looks,
               const std::vector<TexturePtr>& labels) {
    painter.BeginFrame(palette::kBackground);
    painter.DrawQuad(background, RectCorners(0, 0, kScreenWidth, kScreenHeight));
    for (int i = 0; i < kItems; ++i) {
        // Six columns and ten rows, 180 pixels apart. Item 27 is in column 3, row 4, centred at
        // (630, 800).
        const glm::vec2 centre(90.f + (i % 6) * 180.f, 80.f + (i / 6) * 180.f);
        const auto& look = looks[i];
        // Every third one turned, as buttons wobble and stickers rotate.
        const float angle = (i % 3 == 0) ? 12.f * (i % 5) : 0.f;
        // Item 27 turns by 12 x (27 % 5) = 24 degrees. Items 0, 15, 30 and 45 get an angle of 0,
        // so 16 of the 60 are really turned.
        painter.DrawQuad(look, RotatedRectCorners(centre, {look->width() * 0.8f, look->height() * 0.8f}, angle));
        const auto& label = labels[i];
        // The label is drawn at half its texture size, so starting a quarter of the full width
        // left of the centre centres it: a 400 pixel texture covers 200 pixels, from 100 left to
        // 100 right.
        painter.DrawQuad(label, RectCorners(centre.x - label->width() / 4.f, centre.y + 60, label->width() / 2.f,
                                            label->height() / 2.f));
    }
}

// A screenshot-like picture: gradient background, shapes and text.
const Texture& Screenshot() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and the coding benchmarks share identical pixels. Callers fetch it before their loop
    // to keep this work out of the timing.
    static TexturePtr shot = [] {
        auto painter = Painter::CreateHeadless(kScreenWidth, kScreenHeight);
        TextRenderer text;
        DrawFrame(*painter, GradientShape{kScreenWidth, kScreenHeight, GradientDirection::TopToBottom,
                                          palette::kBackground, palette::kPrimary}.Draw(),
                  MakeLooks(), RenderLabels(text, MakeLabels()));
        return painter->ReadBack();
    }();
    return *shot;
}

void BM_PngEncode1080x1920(benchmark::State& state) {
    const Texture& shot = Screenshot();
    size_t bytes = 0;
    for (auto _ : state) {
        // The benchmark argument is the compression level. The picture never changes, so the size
        // from the last pass stands for the whole run.
        auto png = EncodePng(shot, static_cast<int>(state.range(0)));
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["png_kib"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_PngEncode1080x1920)->Arg(1)->Arg(kDefaultPngCompression)->Unit(benchmark::kMillisecond);

void BM_PngDecode1080x1920(benchmark::State& state) {
    const std::vector<uint8_t> png = EncodePng(Screenshot());
    for (auto _ : state) benchmark::DoNotOptimize(DecodeImage(png.data(), png.size()));
}
BENCHMARK(BM_PngDecode1080x1920)->Unit(benchmark::kMillisecond);

void BM_JpegEncode1080x1920(benchmark::State& state) {
    const Texture& shot = Screenshot();
    // The temporary buffer lives until the end of the full statement, so the pointer is still
    // valid when it is handed over.
    for (auto _ : state) benchmark::DoNotOptimize(EncodeJpeg(shot, 90).data());
}
BENCHMARK(BM_JpegEncode1080x1920)->Unit(benchmark::kMillisecond);

void BM_JpegDecode1080x1920(benchmark::State& state) {
    const std::vector<uint8_t> jpeg = EncodeJpeg(Screenshot(), 90);
    for (auto _ : state) benchmark::DoNotOptimize(DecodeImage(jpeg.data(), jpeg.size()));
}
BENCHMARK(BM_JpegDecode1080x1920)->Unit(benchmark::kMillisecond);

void BM_Render60Texts(benchmark::State& state) {
    TextRenderer text;
    const auto labels = MakeLabels();
    RenderLabels(text, labels);  // fonts opened outside the timing
    // The renderer is kept between passes, so this is the cost of texts with their fonts already
    // open.
    for (auto _ : state) benchmark::DoNotOptimize(RenderLabels(text, labels));
}
BENCHMARK(BM_Render60Texts)->Unit(benchmark::kMillisecond);

void BM_HeadlessFrame60Quads60TextsWithReadBack(benchmark::State& state) {
    auto painter = Painter::CreateHeadless(kScreenWidth, kScreenHeight);
    TextRenderer text;
    const auto background = GradientShape{kScreenWidth, kScreenHeight, GradientDirection::TopToBottom,
                                           palette::kBackground, palette::kPrimary}.Draw();
    const auto looks = MakeLooks();
    const auto labels = RenderLabels(text, MakeLabels());
    DrawFrame(*painter, background, looks, labels);  // uploads happen once, as in a running app
    for (auto _ : state) {
        DrawFrame(*painter, background, looks, labels);
        benchmark::DoNotOptimize(painter->ReadBack());
    }
}
BENCHMARK(BM_HeadlessFrame60Quads60TextsWithReadBack)->Unit(benchmark::kMillisecond);

// Nothing is drawn between reads, so each pass fetches the same 1080 x 1920 = 2,073,600 pixels.
// Set against the headless frame benchmark, it shows how much of that time is reading.
void BM_ReadBack1080x1920(benchmark::State& state) {
    auto painter = Painter::CreateHeadless(kScreenWidth, kScreenHeight);
    painter->BeginFrame(palette::kBackground);
    // One read outside the loop takes any first-use cost, along with the clear that BeginFrame
    // asked for.
    painter->ReadBack();
    for (auto _ : state) benchmark::DoNotOptimize(painter->ReadBack());
}
BENCHMARK(BM_ReadBack1080x1920)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vexa
