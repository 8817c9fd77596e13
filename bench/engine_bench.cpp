// One frame over many components, many live sequences.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {

using namespace vexa;

// The update does no work, so the time measured is the engine's own cost of visiting a component.
class Empty : public Component {
public:
    void Update() override {}
};

class Waiter : public Component {
public:
    Sequence Loop() {
        // At 1/60 s a frame, one wait lasts about 60000 frames, so nearly all frames only check
        // sleeping sequences.
        for (;;) co_await Wait(1000.f);
    }
};

void BM_FrameOverEmptyComponents(benchmark::State& state) {
    Log::ToStderr(false);
    // The clock moves only when told to, so each step sees the same 1/60 s however fast the
    // machine is.
    auto clock = std::make_shared<ManualTimeSource>();
    Engine engine(clock);
    engine.CreateEmptyScene("Bench");
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) GameObject::Create("o").AddComponent<Empty>();
    clock->Advance(1.0 / 60);
    // One step before timing keeps first-frame work out of the result.
    engine.Step();
    for (auto _ : state) {
        clock->Advance(1.0 / 60);
        engine.Step();
    }
    // Inverting the rate gives time per component: 0.1 ms a frame over 10000 components is 10 ns
    // each.
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOverEmptyComponents)->Arg(10000);

void BM_FrameWithWaitingSequences(benchmark::State& state) {
    Log::ToStderr(false);
    auto clock = std::make_shared<ManualTimeSource>();
    Engine engine(clock);
    engine.CreateEmptyScene("Bench");
    auto& owner = GameObject::Create("o").AddComponent<Waiter>();
    const int count = static_cast<int>(state.range(0));
    // All the sequences belong to one component, so the component count does not affect the
    // result.
    for (int i = 0; i < count; ++i) owner.StartSequence(owner.Loop());
    for (auto _ : state) {
        clock->Advance(1.0 / 60);
        engine.Step();
    }
}
BENCHMARK(BM_FrameWithWaitingSequences)->Arg(1000);

}  // namespace
