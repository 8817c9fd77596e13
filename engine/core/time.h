#pragma once
// Clocks. Every clock reads from one injectable source so the headless driver and tests step time exactly.
#include <chrono>
#include <cstdint>

namespace vexa {

class TimeSource {
public:
    virtual ~TimeSource() = default;
    virtual double Now() = 0;  // seconds, monotonic
};

class SteadyTimeSource : public TimeSource {
public:
    double Now() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

class ManualTimeSource : public TimeSource {
public:
    double Now() override { return now_; }
    void Advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0;
};

struct TimeState {
    float time = 0;               // scaled seconds since start
    float deltaTime = 0;          // scaled frame length (the fixed step inside FixedUpdate)
    float unscaledTime = 0;       // real seconds since start
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float fixedTime = 0;
    float maximumDeltaTime = 0.3333333f;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

// Read access for components; the values belong to the running engine.
struct Time {
    static float time();
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float realtimeSinceStartup() { return unscaledTime(); }
    static float timeScale();
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static int64_t frameCount();
};

}  // namespace vexa
