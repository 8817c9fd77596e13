// The hub: from process start to the menu's first frame, building the menu from a large catalogue,
// and drawing the menu screen to a PNG.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/app_host.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/image_codec.h"
#include "engine/render/render_system.h"
#include "hub/menu_catalogue.h"
#include "services/app_links.h"

namespace {

namespace fs = std::filesystem;
using namespace pombo;

fs::path TempDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("pombo-bench-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

AppOptions HeadlessOptions(const fs::path& data) {
    AppOptions o;
    o.headless = true;
    o.dataDir = data.string();
    o.eventsFile = (data / "events.jsonl").string();
    o.scene = "MenuScene";
    return o;
}

// Engine, settings, services, the scene catalogue and the menu's first frame (the start-up loader's
// fixed five seconds are left out by starting at the menu).
void BM_BootToFirstMenuFrame(benchmark::State& state) {
    vexa::Log::ToStderr(false);
    fs::path data = TempDir("boot");
    for (auto _ : state) {
        AppHost host(HeadlessOptions(data));
        host.Boot();
        host.Frame();
        benchmark::DoNotOptimize(host.engine().time().frameCount);
    }
}
BENCHMARK(BM_BootToFirstMenuFrame)->Unit(benchmark::kMillisecond);

// A catalogue of 50 slides and 50 tiles served from files: from the menu's load until every tile is
// built (pictures decoded, pages laid out), stepping frames as fast as they come.
void BM_BuildMenuFrom50Slides50Tiles(benchmark::State& state) {
    vexa::Log::ToStderr(false);
    fs::path site = TempDir("site");
    nlohmann::json catalogue = {{"androidversion", POMBO_VERSION}, {"listbanners", nlohmann::json::array()}, {"games", nlohmann::json::array()}};
    const auto base = fs::path(POMBO_CONTENT_DIR) / "app_assets/Pombo_Remake_2022/MenuPrincipal";
    for (int i = 0; i < 50; ++i) {
        catalogue["listbanners"].push_back({{"name", "Slide " + std::to_string(i)}, {"status", true}, {"url", "https://a.example"}});
        catalogue["games"].push_back({{"name", "Game " + std::to_string(i)}, {"status", true}, {"url", "Chemistry"}});
        fs::path slide = site / CataloguePaths::SlideImage(i).substr(1), tile = site / CataloguePaths::TileImage(i, false).substr(1);
        fs::create_directories(slide.parent_path());
        fs::create_directories(tile.parent_path());
        fs::copy_file(base / "ImgToShowSlides/slide_0.jpg", slide, fs::copy_options::overwrite_existing);
        fs::copy_file(base / "ImgToShowGames/icon_0.png", tile, fs::copy_options::overwrite_existing);
    }
    fs::path json = site / std::string(CataloguePaths::kProduction).substr(1);
    fs::create_directories(json.parent_path());
    std::ofstream(json) << catalogue.dump();

    fs::path data = TempDir("build");
    AppOptions options = HeadlessOptions(data);
    options.assetBaseUrl = "file://" + site.string();
    for (auto _ : state) {
        AppHost host(options);
        host.Boot();
        int frames = 0;
        while (!vexa::GameObject::Find("OnGameClick(Chemistry)") || host.engine().busy()) {
            host.Frame();
            if (++frames > 200000) break;
        }
        state.counters["frames"] = frames;
    }
}
BENCHMARK(BM_BuildMenuFrom50Slides50Tiles)->Unit(benchmark::kMillisecond)->Iterations(3);

// The built menu (about 60 elements with text) drawn headless and encoded as PNG.
void BM_DrawMenuScreenToPng(benchmark::State& state) {
    vexa::Log::ToStderr(false);
    fs::path data = TempDir("draw");
    AppHost host(HeadlessOptions(data));
    host.Boot();
    for (int i = 0; i < 600 && (!vexa::GameObject::Find("OnGameClick(Chemistry)") || host.engine().busy()); ++i) host.Frame();
    auto* render = vexa::RenderSystem::Find();
    for (auto _ : state) {
        host.Frame();
        vexa::TexturePtr frame = render->ReadScreen();
        auto png = vexa::EncodePng(*frame, 1);
        benchmark::DoNotOptimize(png.data());
    }
}
BENCHMARK(BM_DrawMenuScreenToPng)->Unit(benchmark::kMillisecond);

// The menu drawn at 1080 x 1920 and read back, a frame at a time.
void BM_MenuFrameDrawnAndRead(benchmark::State& state) {
    vexa::Log::ToStderr(false);
    fs::path data = TempDir("menu-frame");
    AppHost host(HeadlessOptions(data));
    host.Boot();
    for (int i = 0; i < 600 && (!vexa::GameObject::Find("OnGameClick(Chemistry)") || host.engine().busy()); ++i) host.Frame();
    auto* render = vexa::RenderSystem::Find();
    for (auto _ : state) {
        host.Frame();
        benchmark::DoNotOptimize(render->ReadScreen());
    }
    state.counters["drawCalls"] = render->screenPainter()->drawCalls();
}
BENCHMARK(BM_MenuFrameDrawnAndRead)->Unit(benchmark::kMillisecond);

}  // namespace
