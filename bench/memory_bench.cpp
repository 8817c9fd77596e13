// Peak resident memory: the menu built from catalogues of 10, 100 and 1,000 entries (a fixed few
// shown, the rest hidden), and each game after it has been played for a while. Every figure is
// taken in a fresh child process, so one run's peak does not hide the next.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/app_host.h"
#include "app/monkey.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/image_codec.h"
#include "hub/menu_catalogue.h"

namespace {

namespace fs = std::filesystem;
using namespace pombo;

fs::path TempDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("pombo-membench-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// VmHWM of this process, in MiB.
double PeakResidentMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return -1;
}

// Runs `work` in a child and gives back the child's peak resident memory (MiB), -1 on failure.
double PeakOfChild(const std::function<void()>& work) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        work();
        double peak = PeakResidentMiB();
        ssize_t ignored = write(fds[1], &peak, sizeof peak);
        (void)ignored;
        _exit(0);
    }
    close(fds[1]);
    double peak = -1;
    if (read(fds[0], &peak, sizeof peak) != sizeof peak) peak = -1;
    close(fds[0]);
    waitpid(child, nullptr, 0);
    return peak;
}

AppOptions HeadlessOptions(const fs::path& data, const std::string& scene) {
    AppOptions o;
    o.headless = true;
    o.dataDir = data.string();
    o.eventsFile = (data / "events.jsonl").string();
    o.scene = scene;
    return o;
}

// A site of `entries` slides and `entries` tiles; the first 5 slides and 6 tiles are shown. Every
// picture is a 2000 x 1500 photo-sized JPEG (11 MiB decoded), the kind that took the menu to
// gigabytes when every picture stayed decoded.
fs::path MakeSite(int entries) {
    fs::path site = TempDir("site" + std::to_string(entries));
    auto photo = vexa::Texture::Make(2000, 1500, {120, 160, 200, 255});
    photo->Edit([](std::span<vexa::Rgba8> px) {
        for (size_t i = 0; i < px.size(); ++i) px[i].r = static_cast<uint8_t>(i * 7);
    });
    auto jpeg = vexa::EncodeJpeg(*photo, 80);
    nlohmann::json catalogue = {{"androidversion", POMBO_VERSION}, {"listbanners", nlohmann::json::array()}, {"games", nlohmann::json::array()}};
    for (int i = 0; i < entries; ++i) {
        catalogue["listbanners"].push_back({{"name", "Slide " + std::to_string(i)}, {"status", i < 5}, {"url", "https://a.example"}});
        catalogue["games"].push_back({{"name", "Game " + std::to_string(i)}, {"status", i < 6}, {"url", "Chemistry"}});
        for (const std::string& rel : {CataloguePaths::SlideImage(i), CataloguePaths::TileImage(i, false)}) {
            fs::path file = site / rel.substr(1);
            fs::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
        }
    }
    fs::path json = site / std::string(CataloguePaths::kProduction).substr(1);
    fs::create_directories(json.parent_path());
    std::ofstream(json) << catalogue.dump();
    return site;
}

void BM_MenuPeakResidentMemory(benchmark::State& state) {
    vexa::Log::ToStderr(false);
    const int entries = static_cast<int>(state.range(0));
    const fs::path site = MakeSite(entries);
    const fs::path data = TempDir("menu-data");
    double peak = 0;
    for (auto _ : state) {
        peak = PeakOfChild([&] {
            AppOptions options = HeadlessOptions(data, "MenuScene");
            options.assetBaseUrl = "file://" + site.string();
            AppHost host(options);
            host.Boot();
            for (int frames = 0; frames < 200000 && (!vexa::GameObject::Find("OnGameClick(Chemistry)") || host.engine().busy()); ++frames)
                host.Frame();
        });
    }
    state.counters["peak_MiB"] = peak;
}
BENCHMARK(BM_MenuPeakResidentMemory)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Each game loaded from the menu and played: ten seconds of frames, then 300 actions of the monkey
// (aimed at its controls and toys), which drives it through its stages.
void BM_GamePeakResidentMemory(benchmark::State& state, std::string address) {
    vexa::Log::ToStderr(false);
    const fs::path data = TempDir("game-data");
    double peak = 0;
    for (auto _ : state) {
        peak = PeakOfChild([&] {
            AppHost host(HeadlessOptions(data, "MenuScene"));
            host.Boot();
            for (int i = 0; i < 60; ++i) host.Frame();
            auto op = host.engine().LoadSceneAsync(address, vexa::LoadSceneMode::Single);
            for (int i = 0; i < 6000 && !op->isDone(); ++i) host.Frame();
            for (int i = 0; i < 600; ++i) host.Frame();
            Monkey(host, 11).Run(300);
        });
    }
    state.counters["peak_MiB"] = peak;
}
BENCHMARK_CAPTURE(BM_GamePeakResidentMemory, Chemistry, std::string("Assets/Scenes/Chemistry/Chemistry.vexa"))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GamePeakResidentMemory, Volcano, std::string("Assets/Scenes/Chemistry/Volcan.vexa"))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GamePeakResidentMemory, Slime, std::string("Assets/Scenes/Chemistry/Slime.vexa"))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GamePeakResidentMemory, LavaLamp, std::string("Assets/Scenes/Chemistry/LavaLamp.vexa"))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GamePeakResidentMemory, MarkerMaker, std::string("Assets/Scenes/RezazaVezaz.vexa"))->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
