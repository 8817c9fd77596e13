#pragma once
// A paint colour range: colours spaced evenly from 0 to 1, read anywhere between them.
#include <vector>

#include "engine/math/color.h"

namespace pombo::reziziv {

struct PaintGradient {
    std::vector<vexa::Color> keys;

    vexa::Color Evaluate(float t) const {
        if (keys.empty()) return vexa::Color::White();
        if (keys.size() == 1) return keys.front();
        const float at = vexa::Mathf::Clamp01(t) * static_cast<float>(keys.size() - 1);
        const size_t i = std::min(static_cast<size_t>(at), keys.size() - 2);
        return vexa::Color::Lerp(keys[i], keys[i + 1], at - static_cast<float>(i));
    }
};

}  // namespace pombo::reziziv
