/*
 * Turns a brush's raw size, hardness and mask into usable values, replacing non-finite or
 * out-of-range numbers and an empty mask.
 */
#include "engine/paint/brush.h"

#include <algorithm>
#include <limits>

#include "engine/render/procedural.h"

namespace vexa {

Brush Brush::WithErase(bool on) const {
    Brush b = *this;
    b.erase = on;
    return b;
}

float Brush::clampedScale() const {
    if (!std::isfinite(scale)) return kMinScale;
    return Mathf::Clamp(scale, kMinScale, kMaxScale);
}

float Brush::coverageGain() const {
    const float h = std::isfinite(hardness) ? Mathf::Clamp01(hardness) : 0.f;
    // Hardness 0.75 gives gain 4, so mask alpha 0.25 already counts as full; hardness 1 gives
    // infinity.
    return h >= 1.f ? std::numeric_limits<float>::infinity() : 1.f / (1.f - h);
}

float Brush::Coverage(float maskAlpha) const {
    const float a = Mathf::Clamp01(maskAlpha);
    // Must come before the multiplication: zero times an infinite gain is NaN.
    if (a <= 0.f) return 0.f;
    return std::min(1.f, a * coverageGain());
}

const TexturePtr& Brush::mask() const { return stamp && !stamp->empty() ? stamp : DefaultStamp(); }

const TexturePtr& Brush::DefaultStamp() {
    static const TexturePtr disc = ProceduralCache::Shared().Get(BlobShape{128, palette::kWhite, 0.6f});
    return disc;
}

}  // namespace vexa
