/*
 * Blends the three paints, weighting each by its drop count.
 */
#include "rezazavezaz/mixing/paint_mix.h"

namespace pombo {

vexa::Color PaintMix::Average(const vexa::Color& yellow, const vexa::Color& blue, const vexa::Color& red,
                              int yellowCount, int blueCount, int redCount, int released) {
    if (released <= 0) return vexa::Color::White();
    const float y = static_cast<float>(yellowCount);
    const float b = static_cast<float>(blueCount);
    const float r = static_cast<float>(redCount);
    const float n = static_cast<float>(released);
    // Two yellow and one blue give a red channel of (2 × 1 + 0.109804) / 3, about 0.703. The
    // counts must add up to released, or the colour comes out too dark or too bright.
    return {(yellow.r * y + blue.r * b + red.r * r) / n, (yellow.g * y + blue.g * b + red.g * r) / n,
            (yellow.b * y + blue.b * b + red.b * r) / n, 1.f};
}

}  // namespace pombo
