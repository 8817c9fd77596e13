#pragma once
// Smooth pseudo-random noise in [-1, 1] along one line: gradient noise, continuous with continuous slope.
#include <cstdint>

namespace vexa {

// `lane` picks an independent line of noise.
float SmoothNoise(float t, uint32_t lane);

}  // namespace vexa
