#pragma once
// A careless child at the screen: random taps, drags, pinches and keys, most of them aimed at what
// can be touched now (active controls first, then objects with colliders), the same run for the same
// seed. The driver's `monkey N SEED` command runs it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace pombo {

class AppHost;

class Monkey {
public:
    struct Tally {
        int taps = 0, drags = 0, pinches = 0, keys = 0;
        int aimed = 0;                       // actions that started on a control or a collider
        std::map<std::string, int> perScene;  // actions by the active scene they started in
        int total() const { return taps + drags + pinches + keys; }
    };

    Monkey(AppHost& host, uint64_t seed) : host_(host), state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}

    // Runs up to `actions` actions (fewer when the app quits) and says what was done.
    Tally Run(int actions);
    // One line for the driver's output: "monkey: 200 actions (120 taps, ...); MenuScene 150, ...".
    static std::string Describe(const Tally& tally);

private:
    // splitmix64: the same numbers on every platform and standard library.
    uint64_t Next();
    int Below(int n) { return n <= 1 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }
    float Between(float a, float b) { return a + (b - a) * static_cast<float>(Next() >> 40) / static_cast<float>(1 << 24); }

    struct Target {
        vexa::Vec2 point;
        int weight;
    };
    std::vector<Target> Targets() const;
    vexa::Vec2 Aim(bool& aimed);
    vexa::Vec2 AnyPoint();
    void Frames(int n);
    void Tap(vexa::Vec2 p);
    void Drag(vexa::Vec2 from, vexa::Vec2 to, int steps);
    void Pinch(vexa::Vec2 c, float fromHalf, float toHalf, int steps);
    void Key();

    AppHost& host_;
    uint64_t state_;
};

}  // namespace pombo
