/*
 * Builds a picture by turning a shape into a signed distance at each pixel's centre, that distance
 * into coverage, and the coverage into a blend. The filled shapes and the frame all go through
 * Cover and differ in the distance function they hand it; a cut runs its own loop because it
 * lowers alpha and leaves colour alone. Shapes land in call order, so a cut affects what was
 * painted before it and not what follows. Finish copies the pixels, so painting may go on
 * afterwards.
 */
#include "engine/render/shape_painter.h"

#include <algorithm>
#include <cmath>

namespace vexa {

namespace {

// Measures to the box shrunk by the radius, then takes the radius off again, which rounds the
// corners. With half size (10, 5) and radius 2, a point 12 right of the centre has q = (4, -3) and
// distance 4 - 2 = 2; the centre itself gives -3 - 2 = -5.
float RoundedRectDistance(Vec2 p, Vec2 centre, Vec2 half, float radius) {
    const Vec2 q = glm::abs(p - centre) - half + Vec2(radius);
    return glm::length(glm::max(q, Vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    // The small floor keeps a segment of zero length from dividing by zero; t is then 0 and the
    // distance is to the point a.
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.f, 1.f);
    return glm::length(p - (a + ab * t));
}

// A rounded rectangle's centre, half size and clamped radius from two corners in any order.
struct RoundedBox {
    // The radius is computed from `half`, and members initialise in declaration order, so `half`
    // must stay declared before it.
    Vec2 centre, half;
    float radius;
    RoundedBox(Vec2 a, Vec2 b, float r)
        : centre((a + b) * 0.5f), half(glm::abs(b - a) * 0.5f), radius(std::clamp(r, 0.f, std::min(half.x, half.y))) {}
    float Distance(Vec2 p) const { return RoundedRectDistance(p, centre, half, radius); }
};

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// A ramp one pixel wide centred on the edge: -0.5 or less is full coverage, 0 is half, 0.5 or more
// is none.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.f, 1.f); }

}  // namespace

PaintStep PaintStep::Rect(float x0, float y0, float x1, float y1, float radius, Rgba8 color) {
    return {Kind::RoundedRect, {x0, y0}, {x1, y1}, radius, 0, color};
}

PaintStep PaintStep::Frame(float x0, float y0, float x1, float y1, float radius, float thickness, Rgba8 color) {
    return {Kind::RoundedFrame, {x0, y0}, {x1, y1}, radius, thickness, color};
}

PaintStep PaintStep::Cut(float x0, float y0, float x1, float y1, float radius, float keepAlpha) {
    // The opacity to keep travels in `amount`; a cut has no colour.
    return {Kind::CutRoundedRect, {x0, y0}, {x1, y1}, radius, keepAlpha, {}};
}

PaintStep PaintStep::Disc(float cx, float cy, float radius, Rgba8 color) { return Ellipse(cx, cy, radius, radius, color); }

PaintStep PaintStep::Ellipse(float cx, float cy, float rx, float ry, Rgba8 color) {
    return {Kind::Ellipse, {cx, cy}, {rx, ry}, 0, 0, color};
}

PaintStep PaintStep::Polygon(std::vector<Vec2> corners, Rgba8 color) {
    return {Kind::Polygon, {}, {}, 0, 0, color, std::move(corners)};
}

// Pixels no shape touches stay white with zero alpha.
ShapePainter::ShapePainter(int width, int height)
    : width_(std::clamp(width, 1, Texture::kMaxSide)), height_(std::clamp(height, 1, Texture::kMaxSide)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), Rgba8{255, 255, 255, 0}) {}

// Flips y to the stored row: in a picture 4 high, y = 0 is row 3. There is no range check, so
// callers clip first.
Rgba8& ShapePainter::At(int x, int y) {
    return pixels_[static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

Rgba8 ShapePainter::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return pixels_[static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

// Dividing by the resulting alpha brings the mix back to straight alpha. Opaque white at coverage
// 0.5 over opaque black gives 127.5, rounded to 128, and stays opaque; opaque red at 0.5 over a
// clear pixel stays full red with alpha 128.
Rgba8 ShapePainter::Over(Rgba8 under, Rgba8 color, float coverage) {
    const float sa = color.a / 255.f * std::clamp(coverage, 0.f, 1.f);
    const float da = under.a / 255.f;
    const float oa = sa + da * (1.f - sa);
    // Leaves the pixel as it was when nothing is added, and keeps the division below away from
    // zero.
    if (sa <= 0.f || oa <= 0.f) return under;
    if (under.a == 0) under = {color.r, color.g, color.b, 0};
    auto mix = [&](uint8_t top, uint8_t bottom) { return ToByte((top * sa + bottom * da * (1.f - sa)) / oa); };
    return {mix(color.r, under.r), mix(color.g, under.g), mix(color.b, under.b), ToByte(oa * 255.f)};
}

void ShapePainter::Cover(Vec2 min, Vec2 max, const std::function<float(Vec2)>& distance, Rgba8 color) {
    const Vec2 lo = glm::min(min, max), hi = glm::max(min, max);
    // The box is clipped to the picture here, which is what makes At usable below; a shape wholly
    // outside leaves an empty range and draws nothing.
    const int x0 = std::max(0, static_cast<int>(std::floor(lo.x)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(lo.y)) - 1);
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(hi.x)) + 1);
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(hi.y)) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Sampling at the centre keeps whole-number edges crisp: with a left edge at x = 2,
            // pixel 1 is 0.5 outside and gets nothing, pixel 2 is 0.5 inside and is full. An edge
            // at 2.25 gives pixel 2 a coverage of 0.75.
            const float coverage = Coverage(distance(Vec2(x + 0.5f, y + 0.5f)));
            if (coverage > 0.f) At(x, y) = Over(At(x, y), color, coverage);
        }
}

void ShapePainter::Disc(Vec2 c, float r, Rgba8 color) {
    if (r <= 0.f) return;
    Cover(c - Vec2(r), c + Vec2(r), [c, r](Vec2 p) { return glm::length(p - c) - r; }, color);
}

void ShapePainter::Ellipse(Vec2 c, Vec2 radii, Rgba8 color) {
    if (radii.x <= 0.f || radii.y <= 0.f) return;
    // Scaling by the shorter radius is exact along that axis and understates distance along the
    // longer one: with radii (20, 5), a point 2 pixels past the long end counts as 0.5.
    const float k = std::min(radii.x, radii.y);
    // Distance in the circle the ellipse is stretched from: close enough at picture sizes.
    Cover(c - radii, c + radii, [c, radii, k](Vec2 p) { return (glm::length((p - c) / radii) - 1.f) * k; }, color);
}

void ShapePainter::RoundedRect(Vec2 min, Vec2 max, float radius, Rgba8 color) {
    const RoundedBox box(min, max, radius);
    Cover(min, max, [&box](Vec2 p) { return box.Distance(p); }, color);
}

void ShapePainter::RoundedFrame(Vec2 min, Vec2 max, float radius, float thickness, Rgba8 color) {
    const RoundedBox box(min, max, radius);
    Cover(min, max,
          [&box, thickness](Vec2 p) {
              const float d = box.Distance(p);
              // Inside the band both terms are negative. With thickness 3, a point 1 pixel inside
              // the edge gives max(-1, -2) = -1 and is painted; one 5 pixels inside gives max(-5,
              // 2) = 2 and is not.
              return std::max(d, -d - thickness);
          },
          color);
}

void ShapePainter::CutRoundedRect(Vec2 min, Vec2 max, float radius, float keepAlpha) {
    const RoundedBox box(min, max, radius);
    const float keep = std::clamp(keepAlpha, 0.f, 1.f);
    const Vec2 lo = glm::min(min, max), hi = glm::max(min, max);
    // Needs no extra pixel around the box: centres beyond this range are at least 0.5 outside,
    // where coverage is 0.
    const int x0 = std::max(0, static_cast<int>(std::floor(lo.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(lo.y)));
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(hi.x)));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(hi.y)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float coverage = Coverage(box.Distance(Vec2(x + 0.5f, y + 0.5f)));
            Rgba8& px = At(x, y);
            // Full coverage scales alpha by `keep`, partial coverage by less of a cut: alpha 200
            // with keep 0.25 becomes 50 at full coverage and 125 at half.
            px.a = ToByte(px.a * (1.f - coverage * (1.f - keep)));
        }
}

void ShapePainter::Polygon(const std::vector<Vec2>& corners, Rgba8 color) {
    if (corners.size() < 3) return;
    Vec2 lo = corners[0], hi = corners[0];
    for (Vec2 p : corners) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    Cover(lo, hi,
          [&corners](Vec2 p) {
              float d = 1e9f;
              bool inside = false;
              // j trails i by one and starts at the last corner, so the closing edge is included.
              for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
                  const Vec2 a = corners[i], b = corners[j];
                  d = std::min(d, SegmentDistance(p, a, b));
                  // Even-odd rule: each edge crossed to the right of p flips `inside`, so winding
                  // does not matter. The first test passes only when the ends differ in y, which
                  // keeps the division from being by zero, and counts a corner shared by two edges
                  // once as the ray passes through.
                  if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
              }
              return inside ? -d : d;
          },
          color);
}

void ShapePainter::Paint(const PaintStep& s) {
    switch (s.kind) {
        case PaintStep::Kind::RoundedRect: RoundedRect(s.min, s.max, s.radius, s.color); break;
        case PaintStep::Kind::RoundedFrame: RoundedFrame(s.min, s.max, s.radius, s.amount, s.color); break;
        case PaintStep::Kind::CutRoundedRect: CutRoundedRect(s.min, s.max, s.radius, s.amount); break;
        case PaintStep::Kind::Ellipse: Ellipse(s.min, s.max, s.color); break;
        case PaintStep::Kind::Polygon: Polygon(s.points, s.color); break;
    }
}

void ShapePainter::Paint(std::span<const PaintStep> steps) {
    for (const PaintStep& s : steps) Paint(s);
}

TexturePtr ShapePainter::Finish(std::string name) const { return Texture::FromPixels(width_, height_, pixels_, std::move(name)); }

Rgba8 Shade(Rgba8 c, float factor) {
    // Above 1 the excess is the share of the way to white: 100 at 1.5 gives 177.5, rounded to 178,
    // while 100 at 0.5 gives 50. Factor 2 reaches white, and ToByte clamps anything past either
    // end.
    auto channel = [factor](uint8_t v) { return ToByte(factor <= 1.f ? v * factor : v + (255.f - v) * (factor - 1.f)); };
    return {channel(c.r), channel(c.g), channel(c.b), c.a};
}

}  // namespace vexa
