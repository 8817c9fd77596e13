/*
 * Blends a brush's mask into the pixels of a picture around one uv point. Footprint and Apply
 * share FrameOf, which turns the uv and radius into pixels, so the clipped rectangle and the mask
 * lookup agree. Apply makes its checks before editing, then samples the mask alpha for the pixels
 * in the rectangle, turns it into a coverage, and passes that to Over for painting or Towards for
 * erasing.
 */
#include "engine/paint/stamp_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vexa {
namespace {

struct StampFrame {
    float cx, cy;  // centre in pixels, y down
    float rx, ry;  // radius in pixels
};

StampFrame FrameOf(const Texture& target, Vec2 uv, const Brush& brush) {
    const float r = brush.clampedScale();
    // Rows count downwards while v counts upwards, hence the flip. The radius is scaled per axis:
    // 0.05 on a 512 x 256 picture is 25.6 by 12.8 pixels, which is round in uv.
    return {uv.x * target.width(), (1.f - uv.y) * target.height(), r * target.width(), r * target.height()};
}

// Where one stamp coordinate falls between two mask texels (bilinear), clamped to the mask; `inside`
// is false beyond the stamp's square.
struct MaskTap {
    int i0, i1;
    float f;
    bool inside;
};

MaskTap TapAt(float unit, int side) {
    if (unit < 0.f || unit > 1.f) return {0, 0, 0.f, false};
    // Texel centres sit at half steps: unit 0.5 on 4 texels gives p = 1.5, an even mix of texels 1
    // and 2. At unit 0, i is -1 and both taps clamp to texel 0.
    const float p = unit * side - 0.5f;
    const int i = static_cast<int>(std::floor(p));
    return {Mathf::Clamp(i, 0, side - 1), Mathf::Clamp(i + 1, 0, side - 1), p - i, true};
}

// Clamping comes before the rounding half, so 255 becomes 255.5 and truncates back to 255 instead
// of overflowing.
uint8_t Byte(float v) { return static_cast<uint8_t>(Mathf::Clamp(v, 0.f, 255.f) + 0.5f); }

// Straight-alpha "over" of the colour (0..255 channels) with coverage k.
Rgba8 Over(Rgba8 dst, const Vec3& c, float k) {
    if (dst.a == 255)  // the usual opaque canvas: a plain mix
        return {Byte(dst.r + (c.x - dst.r) * k), Byte(dst.g + (c.y - dst.g) * k), Byte(dst.b + (c.z - dst.b) * k), 255};
    const float da = dst.a / 255.f;
    const float outA = k + da * (1.f - k);
    if (outA <= 0.f) return {dst.r, dst.g, dst.b, 0};
    const float keep = da * (1.f - k);
    // Dividing by the result's alpha keeps the colour straight: half coverage over a clear pixel
    // stores the full brush colour with alpha 128.
    const auto mix = [&](float src, uint8_t d) { return Byte((src * k + d * keep) / outA); };
    return {mix(c.x, dst.r), mix(c.y, dst.g), mix(c.z, dst.b), Byte(outA * 255.f)};
}

// Alpha moves too, so a see-through base comes back see-through; k = 1 gives the base exactly.
Rgba8 Towards(Rgba8 dst, Rgba8 base, float k) {
    const auto mix = [&](uint8_t d, uint8_t b) { return Byte(d + (static_cast<float>(b) - d) * k); };
    return {mix(dst.r, base.r), mix(dst.g, base.g), mix(dst.b, base.b), mix(dst.a, base.a)};
}

}  // namespace

StampRect StampPainter::Footprint(const Texture& target, Vec2 uv, const Brush& brush) {
    if (target.empty() || !std::isfinite(uv.x) || !std::isfinite(uv.y)) return {};
    const StampFrame f = FrameOf(target, uv, brush);
    // Far outside values would overflow an int: clamp to just beyond the picture first.
    const auto edge = [](float v, int side) { return static_cast<int>(Mathf::Clamp(v, -1.f, side + 1.f)); };
    StampRect r;
    // At uv.x 0.5 and radius 0.05 on 512 pixels the edges are 230.4 and 281.6, giving columns 230
    // to 281. A stamp wholly to one side ends with x1 <= x0, which counts as empty.
    r.x0 = std::max(0, edge(std::floor(f.cx - f.rx), target.width()));
    r.y0 = std::max(0, edge(std::floor(f.cy - f.ry), target.height()));
    r.x1 = std::min(target.width(), edge(std::ceil(f.cx + f.rx), target.width()));
    r.y1 = std::min(target.height(), edge(std::ceil(f.cy + f.ry), target.height()));
    return r;
}

bool StampPainter::Apply(Texture& target, const Texture* base, Vec2 uv, const Brush& brush) {
    const StampRect rect = Footprint(target, uv, brush);
    if (rect.empty()) return false;
    if (brush.erase && (!base || base->width() != target.width() || base->height() != target.height())) return false;
    const Texture& mask = *brush.mask();
    const int mw = mask.width(), mh = mask.height();
    const auto maskPixels = mask.pixels();
    const StampFrame f = FrameOf(target, uv, brush);
    const float opacity = Mathf::Clamp01(brush.color.a);
    const float gain = brush.coverageGain();
    const Vec3 colour(Mathf::Clamp01(brush.color.r) * 255.f, Mathf::Clamp01(brush.color.g) * 255.f,
                      Mathf::Clamp01(brush.color.b) * 255.f);
    const int w = target.width();
    // `base` may be null when painting, so it is read for erasing only.
    const auto basePixels = brush.erase ? base->pixels() : std::span<const Rgba8>();
    // The mask columns under each pixel column are the same on every row.
    std::vector<MaskTap> columns(static_cast<size_t>(rect.x1 - rect.x0));
    for (int x = rect.x0; x < rect.x1; ++x)
        columns[static_cast<size_t>(x - rect.x0)] = TapAt((x + 0.5f - f.cx) / (2.f * f.rx) + 0.5f, mw);
    const auto alpha = [&](int mx, int my) {
        return maskPixels[static_cast<size_t>(my) * static_cast<size_t>(mw) + static_cast<size_t>(mx)].a;
    };
    target.Edit([&](std::span<Rgba8> px) {
        for (int y = rect.y0; y < rect.y1; ++y) {
            const MaskTap row = TapAt((y + 0.5f - f.cy) / (2.f * f.ry) + 0.5f, mh);
            if (!row.inside) continue;
            Rgba8* line = px.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
            for (int x = rect.x0; x < rect.x1; ++x) {
                const MaskTap& col = columns[static_cast<size_t>(x - rect.x0)];
                if (!col.inside) continue;
                const float top = alpha(col.i0, row.i0) + (alpha(col.i1, row.i0) - alpha(col.i0, row.i0)) * col.f;
                const float bottom = alpha(col.i0, row.i1) + (alpha(col.i1, row.i1) - alpha(col.i0, row.i1)) * col.f;
                const float maskAlpha = (top + (bottom - top) * row.f) * (1.f / 255.f);
                // Tested before the gain, which may be infinite and would turn zero into NaN.
                if (maskAlpha <= 0.f) continue;
                // Opacity multiplies after the cap, so colour alpha 0.5 holds one stamp to half
                // strength however hard the brush, erasing included.
                const float k = std::min(1.f, maskAlpha * gain) * opacity;  // Brush::Coverage, inlined
                if (k <= 0.f) continue;
                Rgba8& p = line[x];
                p = brush.erase ? Towards(p, basePixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)], k)
                                : Over(p, colour, k);
            }
        }
    });
    return true;
}

}  // namespace vexa
