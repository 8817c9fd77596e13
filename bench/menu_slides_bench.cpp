// Building the carousel from a long catalogue: time per slide should not grow with the slides already
// built (compare slides_per_s at 1,000 and 5,000). Pictures are missing, so each fails at once.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/app_host.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "hub/menu_catalogue.h"

namespace {

namespace fs = std::filesystem;
using namespace pombo;

// The catalogue is written before the timed loop, so the time covers setting up the host, booting
// it and stepping frames until the last slide's object exists.
void BM_BuildCarousel(benchmark::State& state) {
    vexa::Log::ToStderr(false);
    const int slides = static_cast<int>(state.range(0));
    fs::path site = fs::temp_directory_path() / ("pombo-bench-slides" + std::to_string(slides));
    // Also clears the data folder kept under the site, so no state from an earlier run carries
    // over.
    fs::remove_all(site);
    nlohmann::json catalogue = {{"androidversion", POMBO_VERSION}, {"listbanners", nlohmann::json::array()}, {"games", nlohmann::json::array()}};
    for (int i = 0; i < slides; ++i)
        catalogue["listbanners"].push_back({{"name", "Slide " + std::to_string(i)}, {"status", true}, {"url", "https://a.example"}});
    // The first character is dropped because joining a path that starts with a slash would discard
    // `site`.
    fs::path json = site / std::string(CataloguePaths::kProduction).substr(1);
    fs::create_directories(json.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // host reads it.
    std::ofstream(json) << catalogue.dump();
    fs::path data = site / "data";
    for (auto _ : state) {
        AppOptions o;
        o.headless = true;
        o.dataDir = data.string();
        o.eventsFile = (data / "events.jsonl").string();
        o.scene = "MenuScene";
        o.assetBaseUrl = "file://" + site.string();
        AppHost host(o);
        host.Boot();
        // Names count from 0: with 1000 slides the loop waits for "OnPublishClick(Slide 999)".
        const std::string lastSlide = "OnPublishClick(Slide " + std::to_string(slides - 1) + ")";
        // The frame cap ends the wait if that object never appears.
        for (int frames = 0; frames < 100000 && !vexa::GameObject::Find(lastSlide); ++frames) host.Frame();
    }
    // The count is multiplied by the iterations and divided by the measured time: 1000 slides in
    // 0.5 s give 2000.
    state.counters["slides_per_s"] = benchmark::Counter(static_cast<double>(slides), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BuildCarousel)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
