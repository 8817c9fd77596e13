#pragma once
// Random choices the shooter makes beyond the engine's ranges.
#include <cmath>

#include "engine/core/random.h"

namespace pombo::reziziv {

// A rotation drawn uniformly over all rotations (Shoemake's method).
inline vexa::Quat RandomRotation() {
    const float u1 = vexa::Random::Value(), u2 = vexa::Random::Value(), u3 = vexa::Random::Value();
    const float a = std::sqrt(1.f - u1), b = std::sqrt(u1);
    const float t2 = 2.f * vexa::kPi * u2, t3 = 2.f * vexa::kPi * u3;
    return glm::normalize(vexa::Quat(b * std::cos(t3), a * std::sin(t2), a * std::cos(t2), b * std::sin(t3)));
}

}  // namespace pombo::reziziv
