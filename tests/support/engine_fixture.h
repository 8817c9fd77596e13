#pragma once
// An engine on a manual clock, stepped frame by frame.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/setup/standard_systems.h"

namespace vexa::testing {

class EngineTest : public ::testing::Test {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    EngineTest() : clock_(std::make_shared<ManualTimeSource>()), engine_(std::make_unique<Engine>(clock_)) {
        Log::Clear();
        Log::ToStderr(false);
    }
    ~EngineTest() override {
        engine_.reset();
        Log::ToStderr(true);
    }

    void Step(int frames = 1, double dt = kFrame) {
        for (int i = 0; i < frames; ++i) {
            clock_->Advance(dt);
            engine_->Step();
        }
    }
    // Steps until the condition holds; fails the test after `maxFrames`.
    template <class Pred>
    bool StepUntil(Pred pred, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Step();
        }
        return pred();
    }
    // Runs frames that take no game time until nothing is pending (web requests finish in real
    // time), for at most `realSeconds`; true when it settled.
    bool Settle(double realSeconds = 10.0) {
        auto start = std::chrono::steady_clock::now();
        Step(1, 0.0);
        while (engine_->busy()) {
            if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(realSeconds)) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Step(1, 0.0);
        }
        return true;
    }
    void StepSeconds(double seconds, double dt = kFrame) {
        int frames = static_cast<int>(seconds / dt + 0.5);
        Step(frames, dt);
    }

    // The fixture's engine starts with no systems; this puts in those asked for.
    StandardSystems InstallSystems(const StandardSystemsOptions& options) { return InstallStandardSystems(*engine_, options); }

    Engine& engine() { return *engine_; }
    ManualTimeSource& clock() { return *clock_; }

    std::shared_ptr<ManualTimeSource> clock_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace vexa::testing
