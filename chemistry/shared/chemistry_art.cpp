/*
 * Rasterises simple shapes into RGBA textures and builds the three hub pictures from them. Each
 * shape method gives Cover a bounding box and a signed distance function; Cover turns distance
 * into edge coverage for each pixel, and Blend composites that over what the texture already
 * holds. The order of calls is therefore the paint order, with later shapes on top. The picture
 * functions place their shapes as fractions of the size, so a picture keeps its proportions at
 * other sizes, and they draw through CachedPicture.
 */
#include "chemistry/shared/chemistry_art.h"

#include <algorithm>
#include <cmath>

#include "engine/render/palette.h"
#include "engine/render/procedural.h"

namespace pombo::chemistry {

using vexa::Rgba8;
using vexa::Vec2;

namespace {

// Folds the point into one quadrant around the centre and measures against the box shrunk by the
// radius. For a box from (0,0) to (10,10) with radius 2, the point (5,12) gives q = (-3,4) and a
// distance of 4 - 2 = 2, so it lies 2 pixels outside.
float RoundedRectDistance(Vec2 p, Vec2 min, Vec2 max, float radius) {
    Vec2 centre = (min + max) * 0.5f;
    Vec2 half = (max - min) * 0.5f;
    // A radius above half the shorter side would turn the shrunken box inside out, so it is cut to
    // that half.
    radius = std::min(radius, std::min(half.x, half.y));
    Vec2 q = glm::abs(p - centre) - half + Vec2(radius);
    return glm::length(glm::max(q, Vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    // Clamping t keeps the nearest point between the two ends. The tiny floor avoids dividing by
    // zero when a and b coincide; t is then 0 and the result is the distance to a.
    float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.f, 1.f);
    return glm::length(p - (a + ab * t));
}

}  // namespace

ShapePainter::ShapePainter(int width, int height) : texture_(vexa::Texture::Make(width, height, {255, 255, 255, 0})) {}

void ShapePainter::Blend(int x, int y, Rgba8 color, float coverage) {
    float a = coverage * color.a / 255.f;
    if (a <= 0.f) return;
    // Shapes count y upwards while texture rows count downwards, so y = 0 lands in the last row.
    int row = texture_->height() - 1 - y;
    Rgba8 under = texture_->GetPixel(x, row);
    float ua = under.a / 255.f;
    // Colours are stored without premultiplied alpha, so mix weighs both by their alpha and
    // divides by the combined one. Half coverage of an opaque colour over an opaque pixel gives a
    // = 0.5 and outA = 1, the plain average of the two.
    float outA = a + ua * (1.f - a);
    auto mix = [&](uint8_t top, uint8_t bottom) {
        float v = (top * a + bottom * ua * (1.f - a)) / std::max(outA, 1e-6f);
        return static_cast<uint8_t>(std::clamp(v + 0.5f, 0.f, 255.f));
    };
    // Fully transparent pixels take the shape's colour so filtering does not darken the rim.
    if (ua <= 0.f) under = {color.r, color.g, color.b, 0};
    texture_->SetPixel(x, row, {mix(color.r, under.r), mix(color.g, under.g), mix(color.b, under.b),
                                static_cast<uint8_t>(std::clamp(outA * 255.f + 0.5f, 0.f, 255.f))});
}

void ShapePainter::Cover(Vec2 min, Vec2 max, const std::function<float(Vec2)>& distance, Rgba8 color) {
    // The box grows by a pixel to keep the soft rim and is clamped to the texture, so shapes may
    // hang over the edge. A box wholly outside leaves an empty loop.
    int x0 = std::max(0, static_cast<int>(std::floor(min.x)) - 1);
    int y0 = std::max(0, static_cast<int>(std::floor(min.y)) - 1);
    int x1 = std::min(texture_->width() - 1, static_cast<int>(std::ceil(max.x)) + 1);
    int y1 = std::min(texture_->height() - 1, static_cast<int>(std::ceil(max.y)) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float d = distance(Vec2(x + 0.5f, y + 0.5f));
            // The edge fades over one pixel: a centre on the outline gets 0.5, one half a pixel
            // inside gets 1 and one half a pixel outside gets 0.
            float coverage = std::clamp(0.5f - d, 0.f, 1.f);
            if (coverage > 0.f) Blend(x, y, color, coverage);
        }
}

void ShapePainter::Disc(Vec2 c, float r, Rgba8 color) {
    Cover(c - Vec2(r), c + Vec2(r), [c, r](Vec2 p) { return glm::length(p - c) - r; }, color);
}

void ShapePainter::Ellipse(Vec2 c, Vec2 radii, Rgba8 color) {
    // Scaling by the smaller radius only approximates the distance. With radii 20 and 10, a point
    // 1 pixel past the long tip gets (21/20 - 1) * 10 = 0.5, so the rim is softer there. Both
    // radii must be above zero because the point is divided by them.
    float k = std::min(radii.x, radii.y);
    Cover(c - radii, c + radii,
          [c, radii, k](Vec2 p) { return (glm::length((p - c) / radii) - 1.f) * k; }, color);
}

void ShapePainter::RoundedRect(Vec2 min, Vec2 max, float radius, Rgba8 color) {
    Cover(min, max, [=](Vec2 p) { return RoundedRectDistance(p, min, max, radius); }, color);
}

void ShapePainter::RoundedFrame(Vec2 min, Vec2 max, float radius, float thickness, Rgba8 color) {
    Cover(min, max,
          [=](Vec2 p) {
              float d = RoundedRectDistance(p, min, max, radius);
              // Keeps only points inside the outline but no deeper than the thickness. With
              // thickness 3, d = -1 gives -1 and is painted, while d = -5 gives 2 and stays empty.
              return std::max(d, -d - thickness);
          },
          color);
}

void ShapePainter::Polygon(const std::vector<Vec2>& points, Rgba8 color) {
    if (points.size() < 3) return;
    Vec2 lo = points[0], hi = points[0];
    for (Vec2 p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Capturing the points by reference is enough because Cover has finished with the function
    // when it returns.
    Cover(lo, hi,
          [&points](Vec2 p) {
              float d = 1e9f;
              bool inside = false;
              // j trails i by one and starts at the last point, which includes the closing edge.
              for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                  Vec2 a = points[i], b = points[j];
                  d = std::min(d, SegmentDistance(p, a, b));
                  // Even-odd test: each edge crossed on the way towards larger x flips the state,
                  // which also handles concave outlines. The first condition rejects horizontal
                  // edges, so the division by b.y - a.y cannot be by zero.
                  if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
              }
              return inside ? -d : d;
          },
          color);
}

// The painter still holds the same texture afterwards, so painting after Finish would change the
// picture already handed out.
vexa::TexturePtr ShapePainter::Finish(std::string name) {
    texture_->SetName(std::move(name));
    return texture_;
}

vexa::TexturePtr CachedPicture(const std::string& key, const std::function<vexa::TexturePtr()>& draw) {
    // The prefix keeps these keys apart from other users of the shared cache. Callers put the size
    // into the key, since otherwise a second size would get the first one's texture.
    return vexa::ProceduralCache::Shared().GetOrDraw("chemistry/" + key, draw);
}

vexa::SpritePtr SpriteOf(const vexa::TexturePtr& texture, float pixelsPerUnit) {
    return vexa::Sprite::FromTexture(texture, {}, pixelsPerUnit);
}

vexa::TexturePtr VolcanoPicture(int size) {
    return CachedPicture("volcano/" + std::to_string(size), [size] {
        float s = static_cast<float>(size);
        ShapePainter p(size, size);
        p.Polygon({{s * 0.08f, s * 0.12f}, {s * 0.38f, s * 0.68f}, {s * 0.62f, s * 0.68f}, {s * 0.92f, s * 0.12f}},
                  Rgba8::FromHex(0x8B5A3CFF));
        p.Polygon({{s * 0.33f, s * 0.60f}, {s * 0.38f, s * 0.68f}, {s * 0.62f, s * 0.68f}, {s * 0.67f, s * 0.60f},
                   {s * 0.58f, s * 0.52f}, {s * 0.5f, s * 0.58f}, {s * 0.42f, s * 0.50f}},
                  Rgba8::FromHex(0xFF5A2BFF));
        p.Disc({s * 0.42f, s * 0.80f}, s * 0.08f, Rgba8::FromHex(0xFF9F1CFF));
        p.Disc({s * 0.56f, s * 0.86f}, s * 0.10f, Rgba8::FromHex(0xFFE03AFF));
        p.Disc({s * 0.50f, s * 0.74f}, s * 0.07f, Rgba8::FromHex(0xFF4B4BFF));
        // Painted last and up to 0.14, so it hides the cone's lower edge at 0.12.
        p.RoundedRect({s * 0.04f, s * 0.06f}, {s * 0.96f, s * 0.14f}, s * 0.04f, Rgba8::FromHex(0x5CD65CFF));
        return p.Finish("VolcanoPicture");
    });
}

vexa::TexturePtr SlimePicture(int size) {
    return CachedPicture("slime/" + std::to_string(size), [size] {
        float s = static_cast<float>(size);
        ShapePainter p(size, size);
        // Alpha 0x99 is 153 of 255, or 0.6, so what lies behind the picture shows through this
        // body.
        p.RoundedRect({s * 0.22f, s * 0.10f}, {s * 0.78f, s * 0.70f}, s * 0.10f, Rgba8::FromHex(0xFFFFFF99));
        p.RoundedRect({s * 0.26f, s * 0.14f}, {s * 0.74f, s * 0.48f}, s * 0.08f, Rgba8::FromHex(0x5CD65CFF));
        p.Disc({s * 0.40f, s * 0.50f}, s * 0.09f, Rgba8::FromHex(0x5CD65CFF));
        p.Disc({s * 0.58f, s * 0.52f}, s * 0.11f, Rgba8::FromHex(0x5CD65CFF));
        p.Disc({s * 0.44f, s * 0.34f}, s * 0.04f, Rgba8::FromHex(0xFFFFFFAA));
        p.RoundedRect({s * 0.18f, s * 0.70f}, {s * 0.82f, s * 0.82f}, s * 0.04f, Rgba8::FromHex(0xFF70C9FF));
        // Drawn after the fills so that the outline stays visible over them, including where it
        // overlaps the bar that starts at 0.70.
        p.RoundedFrame({s * 0.22f, s * 0.10f}, {s * 0.78f, s * 0.72f}, s * 0.10f, s * 0.025f, Rgba8::FromHex(0xFFFFFFFF));
        return p.Finish("SlimePicture");
    });
}

vexa::TexturePtr LavaLampPicture(int size) {
    return CachedPicture("lavalamp/" + std::to_string(size), [size] {
        float s = static_cast<float>(size);
        ShapePainter p(size, size);
        p.Polygon({{s * 0.30f, s * 0.02f}, {s * 0.70f, s * 0.02f}, {s * 0.62f, s * 0.18f}, {s * 0.38f, s * 0.18f}},
                  Rgba8::FromHex(0x2D2A4AFF));
        p.RoundedRect({s * 0.36f, s * 0.18f}, {s * 0.64f, s * 0.84f}, s * 0.12f, Rgba8::FromHex(0xFFC93CFF));
        p.Ellipse({s * 0.47f, s * 0.32f}, {s * 0.08f, s * 0.06f}, Rgba8::FromHex(0xFF4B4BFF));
        p.Ellipse({s * 0.55f, s * 0.52f}, {s * 0.06f, s * 0.09f}, Rgba8::FromHex(0xFF4B4BFF));
        p.Ellipse({s * 0.46f, s * 0.70f}, {s * 0.05f, s * 0.05f}, Rgba8::FromHex(0xFF4B4BFF));
        // Uses the same rectangle and radius as the yellow fill, so the ring sits exactly on its
        // edge and covers any ellipse that reaches it.
        p.RoundedFrame({s * 0.36f, s * 0.18f}, {s * 0.64f, s * 0.84f}, s * 0.12f, s * 0.02f, Rgba8::FromHex(0xFFFFFFFF));
        p.Polygon({{s * 0.40f, s * 0.84f}, {s * 0.60f, s * 0.84f}, {s * 0.56f, s * 0.96f}, {s * 0.44f, s * 0.96f}},
                  Rgba8::FromHex(0x2D2A4AFF));
        return p.Finish("LavaLampPicture");
    });
}

}  // namespace pombo::chemistry
