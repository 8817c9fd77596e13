// Costs of the net services on the main thread: encoding and flushing analytics events, and the
// latency of a small file request from Get until Poll publishes it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/net/analytics.h"
#include "engine/net/web_request.h"

namespace {

std::string ScratchFile(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("vexa-net-bench-" + std::to_string(::getpid()) + "-" + name)).string();
}

const vexa::AnalyticsEvent kEvent{"MenuEvent", {{"Button", "Play"}, {"Seconds", 12.5f}, {"Level", int32_t{3}}, {"First", true}}};

void BM_AnalyticsEventToJsonLine(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(vexa::AnalyticsEventToJsonLine(kEvent));
}
BENCHMARK(BM_AnalyticsEventToJsonLine);

// The usual sender pattern: record one event and flush at once.
void BM_AnalyticsRecordAndFlush(benchmark::State& state) {
    const std::string path = ScratchFile("events.jsonl");
    vexa::Analytics analytics;
    analytics.SetEventsFile(path);
    for (auto _ : state) {
        analytics.RecordEvent(kEvent.name, kEvent.params);
        analytics.Flush();
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_AnalyticsRecordAndFlush);

// The same with a collector: the event is also committed to the durable queue before Flush returns
// (one synchronous SQLite transaction). Sending happens later, in Poll, and is not measured here.
void BM_AnalyticsRecordAndFlushDurableQueue(benchmark::State& state) {
    const std::string events = ScratchFile("queued-events.jsonl");
    const std::string queue = ScratchFile("queue.sqlite");
    vexa::WebRequests web;
    vexa::Analytics analytics(&web);
    analytics.SetEventsFile(events);
    analytics.SetCollectorUrl("http://127.0.0.1:9/collect");
    analytics.SetQueueFile(queue, 1u << 30);
    for (auto _ : state) {
        analytics.RecordEvent(kEvent.name, kEvent.params);
        analytics.Flush();
    }
    for (const auto& path : {events, queue, queue + "-wal", queue + "-shm"}) std::filesystem::remove(path);
}
BENCHMARK(BM_AnalyticsRecordAndFlushDurableQueue)->UseRealTime();

void BM_WebRequestFileRoundTrip(benchmark::State& state) {
    const std::string path = ScratchFile("body.txt");
    std::ofstream(path) << std::string(static_cast<size_t>(state.range(0)), 'x');
    vexa::WebRequests web;
    for (auto _ : state) {
        auto request = web.Get("file://" + path);
        while (!request->isDone()) {
            web.Poll();
            std::this_thread::yield();
        }
        if (!request->succeeded()) state.SkipWithError(request->error().c_str());
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_WebRequestFileRoundTrip)->Arg(1 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

}  // namespace
