// Drawing a composite picture with the shape painter: the cost a scene pays the first time it asks for
// a picture (later asks come from the cache).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/render/shape_painter.h"

namespace {

using namespace vexa;

// A machine-like picture: a body with a rim, a window, six knobs and a funnel, at `side` pixels.
std::vector<PaintStep> Picture(float side) {
    const float k = side / 440.f;
    std::vector<PaintStep> steps = {
        PaintStep::Rect(150 * k, 380 * k, 290 * k, 440 * k, 20 * k, {40, 120, 200, 255}),
        PaintStep::Rect(0, 0, 440 * k, 390 * k, 48 * k, {30, 90, 160, 255}),
        PaintStep::Rect(8 * k, 8 * k, 432 * k, 382 * k, 42 * k, {63, 169, 245, 255}),
        PaintStep::Rect(100 * k, 40 * k, 340 * k, 350 * k, 30 * k, {45, 42, 74, 255}),
        PaintStep::Cut(108 * k, 48 * k, 332 * k, 342 * k, 26 * k, 0.2f),
        PaintStep::Polygon({{200 * k, 420 * k}, {240 * k, 420 * k}, {230 * k, 440 * k}, {210 * k, 440 * k}}, {255, 201, 60, 255}),
    };
    for (int i = 0; i < 3; ++i) {
        steps.push_back(PaintStep::Disc(50 * k, (300 - 80.f * i) * k, 22 * k, {45, 42, 74, 255}));
        steps.push_back(PaintStep::Disc(390 * k, (300 - 80.f * i) * k, 16 * k, {255, 111, 145, 200}));
    }
    return steps;
}

void BM_PaintCompositePicture(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const std::vector<PaintStep> steps = Picture(static_cast<float>(side));
    for (auto _ : state) {
        ShapePainter painter(side, side);
        painter.Paint(steps);
        benchmark::DoNotOptimize(painter.Finish("bench"));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(side) * side);
}
BENCHMARK(BM_PaintCompositePicture)->Arg(128)->Arg(440)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace
