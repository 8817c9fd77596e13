// Cost of one settings write (a durable, synced commit) and one read on a store file in a temp folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/core/settings_store.h"

namespace {
namespace fs = std::filesystem;

// A fresh data folder for one benchmark, removed when it ends.
class TempDataDir {
public:
    explicit TempDataDir(const std::string& name)
        : path_(fs::temp_directory_path() / ("settings_bench_" + name + "_" + std::to_string(getpid()))) {
        fs::remove_all(path_);
    }
    ~TempDataDir() { fs::remove_all(path_); }
    std::string str() const { return path_.string(); }

private:
    fs::path path_;
};

void BM_SettingsSetInt(benchmark::State& state) {
    TempDataDir dir("set");
    vexa::SettingsStore store(dir.str());
    if (!store.IsPersistent()) state.SkipWithError("store fell back to memory");
    int value = 0;
    for (auto _ : state) store.SetInt("progress.level", ++value);
}
BENCHMARK(BM_SettingsSetInt);

void BM_SettingsGetInt(benchmark::State& state) {
    TempDataDir dir("get");
    vexa::SettingsStore store(dir.str());
    if (!store.IsPersistent()) state.SkipWithError("store fell back to memory");
    store.SetInt("progress.level", 7);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("progress.level", 0));
}
BENCHMARK(BM_SettingsGetInt);

}  // namespace
