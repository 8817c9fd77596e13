#include "engine/fx/smooth_noise.h"

#include <cmath>

namespace vexa {

namespace {
// A repeatable pseudo-random slope in [-1, 1] for an integer point of a lane.
float Gradient(int32_t cell, uint32_t lane) {
    uint32_t h = static_cast<uint32_t>(cell) * 0x9E3779B1u ^ (lane * 0x85EBCA77u + 0x165667B1u);
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFu) / 32767.5f - 1.f;
}
}  // namespace

float SmoothNoise(float t, uint32_t lane) {
    const float cellF = std::floor(t);
    const int32_t cell = static_cast<int32_t>(cellF);
    const float x = t - cellF;
    const float a = Gradient(cell, lane) * x;
    const float b = Gradient(cell + 1, lane) * (x - 1.f);
    const float fade = x * x * x * (x * (x * 6.f - 15.f) + 10.f);
    // A 1D gradient noise peaks at 0.5 in magnitude; doubled to fill [-1, 1].
    return 2.f * (a + (b - a) * fade);
}

}  // namespace vexa
