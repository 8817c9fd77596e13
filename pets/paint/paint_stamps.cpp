/*
 * Draws each brush mask as a small white texture whose alpha is the coverage of a shape function.
 * Stamp limits the index and asks the shared cache, which takes a callback to Make for drawing the
 * picture; Make chooses the formula and Mask evaluates it once per pixel.
 */
#include "pets/paint/paint_stamps.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>

#include "engine/render/procedural.h"

namespace pombo::paint_stamps {

namespace {

constexpr int kSide = 64;

// A mask from a coverage function over (-1..1)^2, white with that alpha.
vexa::TexturePtr Mask(const char* name, const std::function<float(float, float)>& coverage) {
    auto texture = vexa::Texture::Make(kSide, kSide, {}, name);
    texture->Edit([&](std::span<vexa::Rgba8> pixels) {
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                // Samples pixel centres, with v pointing up: pixel (0, 0) gives u = 0.5 / 64 * 2 -
                // 1 = -0.984 and v = 0.984.
                const float u = (x + 0.5f) / kSide * 2 - 1, v = 1 - (y + 0.5f) / kSide * 2;
                const float a = std::clamp(coverage(u, v), 0.f, 1.f);
                pixels[static_cast<size_t>(y * kSide + x)] = {255, 255, 255, static_cast<uint8_t>(std::lround(a * 255))};
            }
    });
    return texture;
}

float Disc(float u, float v, float edge) { return std::clamp((1 - std::sqrt(u * u + v * v)) / edge, 0.f, 1.f); }

vexa::TexturePtr Make(int index) {
    switch (index) {
        case 0: {
            // The fixed seed gives the same speckle each time the mask is drawn.
            std::mt19937 random(7);
            std::uniform_real_distribution<float> grain(0.35f, 1.f);
            std::array<float, kSide * kSide> noise{};
            for (float& n : noise) n = grain(random);
            return Mask("PT_StampAirbrush", [noise](float u, float v) {
                // Undoes Mask's mapping to find the pixel's own grain: u = -0.984 gives 0.5, cut
                // to column 0. The clamp keeps u = 1 inside the array.
                const int x = std::clamp(static_cast<int>((u + 1) / 2 * kSide), 0, kSide - 1);
                const int y = std::clamp(static_cast<int>((1 - v) / 2 * kSide), 0, kSide - 1);
                return Disc(u, v, 1.f) * noise[static_cast<size_t>(y * kSide + x)];
            });
        }
        case 1: return Mask("PT_StampMarker", [](float u, float v) { return Disc(u, v, 0.12f); });
        case 2:
            return Mask("PT_StampStar", [](float u, float v) {
                const float r = std::sqrt(u * u + v * v), a = std::atan2(v, u);
                // The outline's radius swings between 0.15 and 0.95 five times around, which makes
                // five points, the first towards +u.
                const float edge = 0.55f + 0.4f * std::cos(5 * a);
                return std::clamp((edge - r) / 0.08f, 0.f, 1.f);
            });
        case 3:
            return Mask("PT_StampHeart", [](float u, float v) {
                const float x = u * 1.2f, y = v * 1.2f + 0.25f;
                // Heart curve: f is negative inside and positive outside, so -f gives the
                // coverage. At the centre f is about -0.82, which clamps to full.
                const float f = std::pow(x * x + y * y - 1, 3.f) - x * x * y * y * y;
                return std::clamp(-f / 0.06f, 0.f, 1.f);
            });
        default:
            return Mask("PT_StampStripes", [](float u, float v) {
                // The weaker stripes keep a quarter of the alpha, so the disc has no gaps.
                const float stripe = std::sin((u + v) * 9.f) > 0 ? 1.f : 0.25f;
                return Disc(u, v, 0.1f) * stripe;
            });
    }
}

}  // namespace

vexa::TexturePtr Stamp(int brushIndex) {
    // Clamped before the key is built, so index 7 shares the cached picture of 4, and -1 that of
    // 0.
    const int i = std::clamp(brushIndex, 0, kCount - 1);
    return vexa::ProceduralCache::Shared().GetOrDraw("pets:stamp" + std::to_string(i), [i] { return Make(i); });
}

}  // namespace pombo::paint_stamps
