/*
 * Paints soft-edged shapes into a pixel buffer. Each shape is described by a signed distance,
 * negative inside; for coloured shapes the member Shade turns it into coverage per pixel and
 * passes that to Blend. CutRoundedRect runs its own loop because it lowers alpha instead of laying
 * colour. Later shapes lie over earlier ones, so the order of calls matters. Finish makes a
 * texture from the buffer and leaves the canvas as it was.
 */
#include "rezazavezaz/assembly/picture_canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/math/color.h"

namespace pombo {

using namespace vexa;

// Sizes are clamped to 1..2048, so a width of 0 gives 1 and the buffer is never empty. Pixels
// start as fully transparent white.
PictureCanvas::PictureCanvas(int width, int height)
    : width_(std::clamp(width, 1, 2048)), height_(std::clamp(height, 1, 2048)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), Rgba8{255, 255, 255, 0}) {}

template <class Distance>
void PictureCanvas::Shade(float x0, float y0, float x1, float y1, Rgba8 color, Distance distance) {
    // The box is widened by a pixel for the soft edge and clipped to the canvas, so shapes may
    // reach outside it.
    const int ix0 = std::max(0, static_cast<int>(std::floor(std::min(x0, x1))) - 1);
    const int ix1 = std::min(width_ - 1, static_cast<int>(std::ceil(std::max(x0, x1))) + 1);
    const int iy0 = std::max(0, static_cast<int>(std::floor(std::min(y0, y1))) - 1);
    const int iy1 = std::min(height_ - 1, static_cast<int>(std::ceil(std::max(y0, y1))) + 1);
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            const float d = distance(Vec2(x + 0.5f, y + 0.5f));
            // The edge fades over one pixel: a centre 0.5 inside gets full coverage, one on the
            // outline gets half, and one 0.5 outside gets none.
            const float coverage = std::clamp(0.5f - d, 0.f, 1.f);
            if (coverage > 0) Blend(x, y, color, coverage);
        }
}

namespace {
float RoundedRectDistance(Vec2 p, Vec2 center, Vec2 half, float r) {
    // q is measured from the centre of the corner arc. With half (10, 5), r = 2 and p 11 to the
    // right of the centre, q is (3, -3) and the result is 3 + 0 - 2 = 1, one pixel outside.
    const Vec2 q = glm::abs(p - center) - (half - Vec2(r, r));
    return glm::length(glm::max(q, Vec2(0, 0))) + std::min(std::max(q.x, q.y), 0.f) - r;
}
}  // namespace

void PictureCanvas::RoundedRect(float x0, float y0, float x1, float y1, float radius, Rgba8 color) {
    const Vec2 center((x0 + x1) * 0.5f, (y0 + y1) * 0.5f);
    const Vec2 half(std::fabs(x1 - x0) * 0.5f, std::fabs(y1 - y0) * 0.5f);
    // A radius larger than the shorter half side would turn the inner box inside out, so it is
    // limited to that.
    const float r = std::clamp(radius, 0.f, std::min(half.x, half.y));
    Shade(x0, y0, x1, y1, color, [&](Vec2 p) { return RoundedRectDistance(p, center, half, r); });
}

void PictureCanvas::CutRoundedRect(float x0, float y0, float x1, float y1, float radius, float keepAlpha) {
    const Vec2 center((x0 + x1) * 0.5f, (y0 + y1) * 0.5f);
    const Vec2 half(std::fabs(x1 - x0) * 0.5f, std::fabs(y1 - y0) * 0.5f);
    const float r = std::clamp(radius, 0.f, std::min(half.x, half.y));
    const float keep = std::clamp(keepAlpha, 0.f, 1.f);
    const int ix0 = std::max(0, static_cast<int>(std::floor(std::min(x0, x1))));
    const int ix1 = std::min(width_ - 1, static_cast<int>(std::ceil(std::max(x0, x1))));
    const int iy0 = std::max(0, static_cast<int>(std::floor(std::min(y0, y1))));
    const int iy1 = std::min(height_ - 1, static_cast<int>(std::ceil(std::max(y0, y1))));
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            const float coverage = std::clamp(0.5f - RoundedRectDistance(Vec2(x + 0.5f, y + 0.5f), center, half, r), 0.f, 1.f);
            // y counts upwards but row 0 is the top one, hence the flipped row.
            Rgba8& px = pixels_[static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
            // With keep = 0.15, full coverage takes alpha 255 to 38 and half coverage to 147. The
            // colour channels are left alone.
            const float factor = 1.f - coverage * (1.f - keep);
            px.a = static_cast<uint8_t>(std::lround(px.a * factor));
        }
}

void PictureCanvas::Disc(float cx, float cy, float radius, Rgba8 color) { Ellipse(cx, cy, radius, radius, color); }

void PictureCanvas::Ellipse(float cx, float cy, float rx, float ry, Rgba8 color) {
    if (rx <= 0 || ry <= 0) return;
    const float scale = std::min(rx, ry);
    Shade(cx - rx, cy - ry, cx + rx, cy + ry, color, [&](Vec2 p) {
        // Distance in the circle the ellipse is stretched from; close enough at these sizes.
        const Vec2 u((p.x - cx) / rx, (p.y - cy) / ry);
        return (glm::length(u) - 1.f) * scale;
    });
}

void PictureCanvas::Polygon(const std::vector<Vec2>& corners, Rgba8 color) {
    if (corners.size() < 3) return;
    float area = 0;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
        area += a.x * b.y - b.x * a.y;
    }
    // The sign of the shoelace sum tells the winding, and it turns the edge normals outward for
    // either order of corners.
    const float winding = area >= 0 ? 1.f : -1.f;
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    Shade(lo.x, lo.y, hi.x, hi.y, color, [&](Vec2 p) {
        float d = -1e9f;
        for (size_t i = 0; i < corners.size(); ++i) {
            const Vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
            const Vec2 edge = b - a;
            const float len = glm::length(edge);
            // Repeated corners give an edge of no length, which would divide by zero below.
            if (len <= 0) continue;
            // Outward normal for a counter-clockwise outline.
            const Vec2 outward = Vec2(edge.y, -edge.x) * (winding / len);
            // The largest distance over the edge lines is the one that counts, which describes the
            // shape only if it is convex.
            d = std::max(d, glm::dot(p - a, outward));
        }
        return d;
    });
}

void PictureCanvas::Blend(int x, int y, Rgba8 color, float coverage) {
    Rgba8& dst = pixels_[static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
    const float sa = (color.a / 255.f) * coverage;
    const float da = dst.a / 255.f;
    // Source-over blending with colours not premultiplied, so the mix is divided by the resulting
    // alpha. Opaque colour at half coverage on an empty pixel keeps its full colour and gets alpha
    // 128.
    const float oa = sa + da * (1.f - sa);
    if (oa <= 0) return;
    auto mix = [&](uint8_t s, uint8_t d) {
        return static_cast<uint8_t>(std::lround((s * sa + d * da * (1.f - sa)) / oa));
    };
    // A fully transparent pixel takes the colour so that filtering does not darken the rim.
    if (dst.a == 0) dst = {color.r, color.g, color.b, dst.a};
    dst = {mix(color.r, dst.r), mix(color.g, dst.g), mix(color.b, dst.b), static_cast<uint8_t>(std::lround(oa * 255.f))};
}

TexturePtr PictureCanvas::Finish(std::string name) const {
    return Texture::FromPixels(width_, height_, pixels_, std::move(name));
}

Rgba8 Shade(Rgba8 c, float factor) {
    auto channel = [&](uint8_t v) {
        // Above 1 the channel moves towards 255 by the excess: 200 at 1.2 becomes 211, and at 0.5
        // it becomes 100. Alpha is not changed.
        const float f = factor <= 1.f ? v * factor : v + (255.f - v) * (factor - 1.f);
        return static_cast<uint8_t>(std::clamp(std::lround(f), 0L, 255L));
    };
    return {channel(c.r), channel(c.g), channel(c.b), c.a};
}

}  // namespace pombo
