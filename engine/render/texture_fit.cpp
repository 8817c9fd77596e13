/*
 * Shrinks by area averaging: SizeToFit picks one scale for both sides, and ShrinkToFit splits the
 * source into a grid of that size and averages each cell. A picture that already fits comes back
 * as the same shared texture, so a caller that edits the result may be editing the source.
 */
#include "engine/render/texture_fit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vexa {

FitSize SizeToFit(int width, int height, int maxWidth, int maxHeight) {
    if (width <= 0 || height <= 0) return {0, 0};
    maxWidth = std::max(1, maxWidth);
    maxHeight = std::max(1, maxHeight);
    if (width <= maxWidth && height <= maxHeight) return {width, height};
    // The tighter side decides: 400x100 into 200x200 takes min(0.5, 2) = 0.5 and gives 200x50.
    const double scale = std::min(static_cast<double>(maxWidth) / width, static_cast<double>(maxHeight) / height);
    // Rounding down can reach 0 for thin pictures, so a side keeps at least one pixel: 1000x2 into
    // 100x100 gives 100x1.
    return {std::clamp(static_cast<int>(std::floor(width * scale)), 1, maxWidth),
            std::clamp(static_cast<int>(std::floor(height * scale)), 1, maxHeight)};
}

TexturePtr ShrinkToFit(const TexturePtr& texture, int maxWidth, int maxHeight) {
    if (!texture || texture->empty()) return texture;
    const int w = texture->width();
    const int h = texture->height();
    const FitSize fit = SizeToFit(w, h, maxWidth, maxHeight);
    if (fit.width == w && fit.height == h) return texture;
    auto src = texture->pixels();
    std::vector<Rgba8> out(static_cast<size_t>(fit.width) * fit.height);
    for (int y = 0; y < fit.height; ++y) {
        // A cell's end is computed like the next one's start, so source rows are neither skipped
        // nor counted twice: 5 rows into 2 gives rows 0-1 and 2-4.
        const int y0 = static_cast<int>(static_cast<long long>(y) * h / fit.height);
        const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<long long>(y + 1) * h / fit.height));
        for (int x = 0; x < fit.width; ++x) {
            const int x0 = static_cast<int>(static_cast<long long>(x) * w / fit.width);
            const int x1 = std::max(x0 + 1, static_cast<int>(static_cast<long long>(x + 1) * w / fit.width));
            uint64_t sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const Rgba8& p = src[static_cast<size_t>(sy) * w + sx];
                    sum[0] += p.r;
                    sum[1] += p.g;
                    sum[2] += p.b;
                    sum[3] += p.a;
                }
            const uint64_t n = static_cast<uint64_t>(y1 - y0) * (x1 - x0);
            // Adding n / 2 rounds to nearest: a sum of 7 over 4 pixels gives 2, not 1.
            out[static_cast<size_t>(y) * fit.width + x] = {static_cast<uint8_t>((sum[0] + n / 2) / n), static_cast<uint8_t>((sum[1] + n / 2) / n),
                                                           static_cast<uint8_t>((sum[2] + n / 2) / n), static_cast<uint8_t>((sum[3] + n / 2) / n)};
        }
    }
    return Texture::FromPixels(fit.width, fit.height, std::move(out), texture->name());
}

}  // namespace vexa
