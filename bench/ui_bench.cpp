// Per-frame costs of the screen elements on a busy screen: gathering draw lists, finding what a
// pointer is over, and rectangle queries deep in a hierarchy.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/setup/standard_systems.h"
#include "engine/ui/ui.h"

namespace {

using namespace vexa;

// 20 panels of 15 rows, each row an image with a sprite, a label and a button: about 900 graphics.
struct BusyScreen {
    std::shared_ptr<ManualTimeSource> clock = std::make_shared<ManualTimeSource>();
    std::unique_ptr<Engine> engine;
    // Points into the scene, which the engine owns, so it is valid only while that scene is
    // loaded.
    GameObject* deepest = nullptr;

    BusyScreen() {
        Log::ToStderr(false);
        engine = std::make_unique<Engine>(clock);
        engine->CreateEmptyScene("Bench");
        // With just the events system asked for, a step does not include drawing to a screen.
        StandardSystemsOptions systems = StandardSystemsOptions::None();
        systems.events = true;
        InstallStandardSystems(*engine, systems);
        GameObject& canvas = GameObject::CreateWith<RectTransform>("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<CanvasScaler>();
        auto sprite = Sprite::FromTexture(Texture::Make(64, 64, Rgba8{200, 100, 50, 255}, "tile"));
        // The total is 20 panel images plus 20 * 15 * 3 row, label and icon graphics, which makes
        // 920. The panels share one place and size, so they lie on top of each other and a pointer
        // over one is over them all.
        for (int p = 0; p < 20; ++p) {
            GameObject& panel = Make("Panel" + std::to_string(p), canvas, {0, 0}, {1000, 1800});
            panel.AddComponent<Image>();
            for (int r = 0; r < 15; ++r) {
                // Rows go down from y 800 to 800 - 110 * 14 = -740; at 100 high, they leave a gap
                // of 10.
                GameObject& row = Make("Row" + std::to_string(r), panel, {0, 800.f - 110.f * r}, {900, 100});
                row.AddComponent<Image>().sprite = sprite;
                row.AddComponent<Button>();
                GameObject& label = Make("Label", row, {0, 0}, {800, 80});
                Text& text = label.AddComponent<Text>();
                text.text = "Fila " + std::to_string(r);
                text.fontSize = 36;
                // Overwritten for each row, so it ends as the icon of the last row in the last
                // panel, four levels below the canvas.
                deepest = &Make("Icon", label, {300, 0}, {60, 60});
                deepest->AddComponent<Image>().sprite = sprite;
            }
        }
        Step();
    }
    static GameObject& Make(const std::string& name, GameObject& parent, Vec2 at, Vec2 size) {
        GameObject& go = GameObject::CreateWith<RectTransform>(name, &parent.transform());
        // The cast holds because CreateWith has just made the object with a RectTransform as its
        // transform.
        auto& rt = static_cast<RectTransform&>(go.transform());
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(at);
        return go;
    }
    void Step() {
        clock->Advance(1.0 / 60.0);
        engine->Step();
    }
};

void BM_CollectCanvasDrawLists(benchmark::State& state) {
    BusyScreen screen;
    CollectCanvasDrawLists();  // texts rendered once, then cached
    for (auto _ : state) benchmark::DoNotOptimize(CollectCanvasDrawLists());
}
BENCHMARK(BM_CollectCanvasDrawLists)->Unit(benchmark::kMicrosecond);

void BM_RaycastAll(benchmark::State& state) {
    BusyScreen screen;
    EventSystem& es = *EventSystem::Find();
    PointerEventData p;
    p.position = {540, 960};
    // Kept outside the loop so that its storage can be reused between casts.
    std::vector<RaycastResult> hits;
    for (auto _ : state) {
        es.RaycastAll(p, hits);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_RaycastAll)->Unit(benchmark::kMicrosecond);

void BM_FrameWithAFingerDragging(benchmark::State& state) {
    BusyScreen screen;
    Input& in = screen.engine->input();
    in.FeedTouchDown(0, {540, 960});
    // This step lets the press be handled before timing starts; the finger is never lifted, so the
    // timed frames are all drag frames.
    screen.Step();
    float y = 960;
    for (auto _ : state) {
        // The finger moves 7 units a frame so that each frame has a real move. From 960 it climbs
        // to 1506, the first value above 1500, then restarts at 400.
        y = y > 1500 ? 400 : y + 7;
        in.FeedTouchMove(0, {540, y});
        screen.Step();
    }
}
BENCHMARK(BM_FrameWithAFingerDragging)->Unit(benchmark::kMicrosecond);

void BM_DeepWorldCorners(benchmark::State& state) {
    BusyScreen screen;
    auto& rt = static_cast<RectTransform&>(screen.deepest->transform());
    for (auto _ : state) benchmark::DoNotOptimize(rt.GetWorldCorners());
}
BENCHMARK(BM_DeepWorldCorners);

}  // namespace
