/*
 * Draws the slime scene's sprites and makes its sounds in code, with no image or sound files.
 * Shapes are distance functions that Picture turns into soft-edged pixels, later shapes over
 * earlier ones, and Take hands the finished pixels to a texture. Most sprite functions go through
 * Cached, so a picture is drawn the first time its key is asked for; Sounds fills one shared set
 * of clips on first use. Coordinates are pixels, with y growing downwards.
 */
#include "chemistry/slime/slime_looks.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "chemistry/slime/slime_scene_tuning.h"
#include "engine/audio/clip_cache.h"
#include "engine/audio/synth.h"
#include "engine/render/palette.h"
#include "engine/render/procedural.h"

namespace pombo::slime {

using namespace vexa;
using glm::vec2;
using glm::vec3;

namespace {

// ---- a small painter: shapes by signed distance (pixels, negative inside), laid over each other ----

// A shape: its signed distance and the box (pixels) outside which it covers nothing.
struct Distance {
    // Negative inside, zero on the edge, positive outside. Picture relies on the value changing by
    // about one per pixel near the edge, and visits pixels only around the box, so a box that is
    // too small cuts the shape off.
    std::function<float(vec2)> at;
    vec2 min{0, 0}, max{0, 0};
    float operator()(vec2 p) const { return at(p); }
};

Distance Circle(vec2 c, float r) {
    return {[=](vec2 p) { return glm::length(p - c) - r; }, c - r, c + r};
}
// Exact on the edge but only an estimate away from it, scaled by the smaller radius. With radii 70
// and 12, a point 7 pixels beyond the long end gives 0.1 * 12 = 1.2, so edges and outlines come
// out softer and wider there than at the top. Both radii must be above zero.
Distance Ellipse(vec2 c, vec2 radii) {
    return {[=](vec2 p) { return (glm::length((p - c) / radii) - 1.f) * std::min(radii.x, radii.y); }, c - radii, c + radii};
}
// size is the full width and height. The radius is held to half the shorter side, so a large one
// gives a pill shape and 0 gives square corners.
Distance RoundBox(vec2 c, vec2 size, float radius) {
    const vec2 half = size * 0.5f;
    const float r = std::min(radius, std::min(half.x, half.y));
    return {[=](vec2 p) {
                // Measures from a smaller box, shrunk by r on each side, and takes r off again at
                // the end; that is what rounds the corners.
                const vec2 q = glm::abs(p - c) - half + r;
                return glm::length(glm::max(q, vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - r;
            },
            c - half, c + half};
}
// The distance to the segment from a to b, less the radius. The two points must differ, because
// the projection divides by the squared length between them.
Distance Capsule(vec2 a, vec2 b, float r) {
    return {[=](vec2 p) {
                const vec2 pa = p - a, ba = b - a;
                const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
                return glm::length(pa - ba * h) - r;
            },
            glm::min(a, b) - r, glm::max(a, b) + r};
}
// Takes the corners in either winding direction and closes the shape itself. It needs at least one
// point, since v[0] is read at once, and no two neighbours may be equal, or an edge of zero length
// divides by zero.
Distance Polygon(std::vector<vec2> v) {
    vec2 lo = v[0], hi = v[0];
    for (const vec2& p : v) lo = glm::min(lo, p), hi = glm::max(hi, p);
    return {[v = std::move(v)](vec2 p) {
                float best = glm::dot(p - v[0], p - v[0]);
                float sign = 1.f;
                // j trails i by one and starts at the last corner, so the first pass handles the
                // closing edge.
                for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
                    const vec2 e = v[j] - v[i], w = p - v[i];
                    const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.f, 1.f);
                    // Squared distances are compared, which leaves a single square root for the
                    // end.
                    best = std::min(best, glm::dot(b, b));
                    // The sign flips for each edge that a horizontal ray from p crosses, so an odd
                    // number of crossings means inside. Using >= at one end and < at the other
                    // counts a corner shared by two edges only once.
                    const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
                }
                return sign * std::sqrt(best);
            },
            lo, hi};
}
// A band `thickness` wide along a circle's arc between two angles (degrees, 0 = right, 90 = down).
Distance Arc(vec2 c, float radius, float fromDeg, float toDeg, float thickness) {
    const float a0 = glm::radians(fromDeg), a1 = glm::radians(toDeg);
    const vec2 e0 = c + radius * vec2(std::cos(a0), std::sin(a0));
    const vec2 e1 = c + radius * vec2(std::cos(a1), std::sin(a1));
    // The band reaches only half its thickness past the radius, so this box leaves some room to
    // spare.
    const float reach = radius + thickness;
    return {[=](vec2 p) {
                const vec2 d = p - c;
                float angle = std::atan2(d.y, d.x);
                // atan2 gives -180 to 180 degrees, so angles below the start are lifted by a full
                // turn. For an arc from 215 to 325, straight up comes out as -90, becomes 270 and
                // falls inside. The start must be the smaller angle and not lie below -180.
                if (angle < a0) angle += 2.f * 3.14159265f;
                if (angle >= a0 && angle <= a1) return std::abs(glm::length(d) - radius) - thickness * 0.5f;
                // Beyond the two angles the nearer end point counts, which gives the band round
                // ends.
                return std::min(glm::length(p - e0), glm::length(p - e1)) - thickness * 0.5f;
            },
            c - reach, c + reach};
}
// The smaller distance wins, so an outline of the result follows the joint edge and leaves out the
// parts of one shape that lie inside the other.
Distance Union(Distance a, Distance b) {
    // The box is worked out before the two functions are moved into the new shape.
    const vec2 lo = glm::min(a.min, b.min), hi = glm::max(a.max, b.max);
    return {[a = std::move(a.at), b = std::move(b.at)](vec2 p) { return std::min(a(p), b(p)); }, lo, hi};
}

class Picture {
public:
    // rim colours the fully transparent pixels. They do not show, but texture filtering can blend
    // them into the edge, so passing the shape's own colour avoids a foreign fringe.
    Picture(int width, int height, Rgba8 rim = palette::kWhite)
        : w_(width), h_(height), pixels_(static_cast<size_t>(width * height), rim.WithAlpha(0)) {}

    Picture& Fill(const Distance& shape, Rgba8 color) {
        // The box grows by a pixel for the soft edge and is then cut to the picture, so a shape
        // may hang over the border without writing outside the pixels.
        const int x0 = std::max(0, static_cast<int>(std::floor(shape.min.x)) - 1);
        const int y0 = std::max(0, static_cast<int>(std::floor(shape.min.y)) - 1);
        const int x1 = std::min(w_, static_cast<int>(std::ceil(shape.max.x)) + 1);
        const int y1 = std::min(h_, static_cast<int>(std::ceil(shape.max.y)) + 1);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // Samples the pixel's centre and spreads the edge over one pixel: a distance of
                // -0.5 or less covers it fully, 0 covers half, and 0.5 or more leaves it
                // untouched.
                const float coverage = std::clamp(0.5f - shape(vec2(x + 0.5f, y + 0.5f)), 0.f, 1.f);
                if (coverage > 0) Over(pixels_[static_cast<size_t>(y * w_ + x)], color, coverage);
            }
        return *this;
    }
    // The shape's edge only, `width` pixels wide, inside it.
    Picture& Outline(const Distance& shape, float width, Rgba8 color) {
        // Moves the zero line so that the band lies inside the shape. For a width of 7, distances
        // of 0 and -7 both become 0 and -3.5 becomes -3.5, the middle of the line. The shape is
        // captured by reference, which works because Fill is done with it before returning.
        return Fill({[&shape, width](vec2 p) { return std::abs(shape(p) + width * 0.5f) - width * 0.5f; }, shape.min, shape.max},
                    color);
    }
    // Moves the pixels out, so this must be the last call on a picture.
    TexturePtr Take(const std::string& name) { return Texture::FromPixels(w_, h_, std::move(pixels_), name); }

private:
    // Lays one colour over another with alpha kept apart from the colour, hence the division by
    // the resulting alpha. Opaque red at half coverage over an empty pixel stays pure red with
    // alpha 128 and is not darkened.
    static void Over(Rgba8& dst, Rgba8 src, float coverage) {
        const float sa = src.a / 255.f * coverage, da = dst.a / 255.f;
        const float oa = sa + da * (1.f - sa);
        // Nothing visible above or below; returning here also avoids a division by zero in mix.
        if (oa <= 0) return;
        auto mix = [&](uint8_t s, uint8_t d) {
            return static_cast<uint8_t>(std::lround((s * sa + d * da * (1.f - sa)) / oa));
        };
        dst = {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), static_cast<uint8_t>(std::lround(oa * 255.f))};
    }
    int w_, h_;
    std::vector<Rgba8> pixels_;
};

// Factors above 1 lighten and below 1 darken; the clamp keeps a bright channel from wrapping
// round. A channel of 217 at 1.15 becomes 250. Alpha is kept.
Rgba8 Shade(Rgba8 c, float k) {
    auto f = [k](uint8_t v) { return static_cast<uint8_t>(std::clamp(std::lround(v * k), 0L, 255L)); };
    return {f(c.r), f(c.g), f(c.b), c.a};
}

// The picture under `key`, drawn once; a world sprite at the scene's pixels per unit.
SpritePtr Cached(const std::string& key, const std::function<TexturePtr()>& draw, vec2 pivot = {0.5f, 0.5f},
                 float pixelsPerUnit = kPixelsPerUnit) {
    // The key must name everything that changes the drawing, such as a colour, pose or width, or a
    // second variant would get the first one's picture. Pivot and scale belong to the sprite and
    // need no place in the key.
    TexturePtr texture = ProceduralCache::Shared().GetOrDraw("slime:" + key, draw);
    auto sprite = Sprite::FromTexture(texture, key, pixelsPerUnit);
    sprite->pivot = pivot;
    return sprite;
}

constexpr Rgba8 kInk = palette::kTextDark;
constexpr Rgba8 kShine = palette::kWhite.WithAlpha(150);

// A drop pointing up: a round belly and a tip.
Distance Teardrop(float w, float h) {
    // Leaves a pixel free all round. For 48 by 64 the belly has radius 23 around (24, 40) and the
    // tip is at y 1. The triangle's lower corners lie just inside the circle, about 0.99 of the
    // radius from its centre, so the two parts join without a gap.
    const float r = w * 0.5f - 1.f;
    const vec2 belly(w * 0.5f, h - r - 1.f);
    return Union(Circle(belly, r), Polygon({{w * 0.5f, 1.f}, {w * 0.5f + r * 0.93f, belly.y - r * 0.35f},
                                            {w * 0.5f - r * 0.93f, belly.y - r * 0.35f}}));
}

}  // namespace

SpritePtr BackgroundSprite() {
    // Small and stretched by a low pixels-per-unit: a gradient needs no detail.
    return Cached("background", [] {
        // 135 by 240 pixels at 24 per unit cover 5.625 by 10 units.
        return GradientShape{135, 240, GradientDirection::TopToBottom, Rgba8::FromHex(0xDFF3FFFF), palette::kBackground}.Draw();
    }, {0.5f, 0.5f}, 24.f);
}

SpritePtr BubbleSprite() {
    return Cached("bubble", [] { return BlobShape{96, palette::kWhite.WithAlpha(150), 0.35f}.Draw(); });
}

SpritePtr CounterSprite() {
    return Cached("counter", [] {
        const Rgba8 wood = Rgba8::FromHex(0xD99A62FF);
        Picture p(1200, 300, wood);
        // This box starts at y 20, and the lighter strip drawn next fills the rows above it down
        // to y 36.
        p.Fill(RoundBox({600, 170}, {1200, 300}, 0), wood);
        p.Fill(RoundBox({600, 18}, {1200, 36}, 0), Shade(wood, 1.15f));
        // Five strokes of grain, 260 pixels apart and alternating between y 120 and 200. The last
        // runs from 1120 to 1240 and is cut off at the picture's edge.
        for (int i = 0; i < 5; ++i) p.Fill(Capsule({80.f + i * 260, 120.f + (i % 2) * 80}, {200.f + i * 260, 120.f + (i % 2) * 80}, 4), Shade(wood, 0.88f));
        return p.Take("slime counter");
    }, {0.5f, 1.f});
}

SpritePtr BottleSprite(Rgba8 body, BottlePose pose) {
    // Colour and pose both change the pixels, so both are in the key.
    const std::string key = "bottle:" + ToHex(body) + (pose == BottlePose::Shine ? ":shine" : ":bubble");
    return Cached(key, [body, pose] {
        Picture p(220, 380, body);
        // The bottle is drawn upside down, with its nozzle at the bottom. The parts overlap by 5
        // pixels: the shell ends at y 255, the cap runs from 250 to 320 and the nozzle starts at
        // 315, so no seam opens between them.
        const Distance shell = RoundBox({110, 130}, {200, 250}, 60);
        p.Fill(shell, body).Outline(shell, 7, Shade(body, 0.7f));
        const Distance cap = RoundBox({110, 285}, {110, 70}, 18);
        p.Fill(cap, palette::kWhite).Outline(cap, 5, Shade(body, 0.7f));
        const Distance nozzle = Polygon({{80, 315}, {140, 315}, {116, 372}, {104, 372}});
        p.Fill(nozzle, palette::kWhite).Outline(nozzle, 4, Shade(body, 0.7f));
        p.Fill(Circle({110, 140}, 52), palette::kWhite);  // the label the letter sits on
        if (pose == BottlePose::Shine) {
            p.Fill(Capsule({42, 50}, {42, 120}, 10), kShine);
        } else {
            p.Fill(Capsule({42, 80}, {42, 150}, 10), kShine);
            p.Fill(Circle({170, 60}, 12), kShine).Fill(Circle({150, 34}, 7), kShine);
        }
        return p.Take("slime bottle");
    });
}

SpritePtr DropSprite() {
    return Cached("drop", [] {
        Picture p(48, 64);
        p.Fill(Teardrop(48, 64), palette::kWhite);
        return p.Take("slime drop");
    });
}

SpritePtr ColorDropSprite(Rgba8 color) {
    return Cached("colordrop:" + ToHex(color), [color] {
        Picture p(72, 96, color);
        const Distance drop = Teardrop(72, 96);
        p.Fill(drop, color).Outline(drop, 4, Shade(color, 0.75f)).Fill(Circle({25, 62}, 7), kShine);
        return p.Take("slime colour drop");
    });
}

SpritePtr SplashSprite() {
    return Cached("splash", [] {
        Picture p(160, 80);
        const Rgba8 c = palette::kWhite.WithAlpha(230);
        p.Fill(Ellipse({80, 66}, {70, 12}), c);
        for (int i = 0; i < 5; ++i) {
            // The droplets fan out at 200, 235, 270, 305 and 340 degrees, which is the upper half
            // because y points down. Their radii are 6, 7.5, 9, 7.5 and 6, largest in the middle.
            const float a = glm::radians(200.f + i * 35.f);
            p.Fill(Circle({80 + 58 * std::cos(a), 62 + 50 * std::sin(a)}, 9 - std::abs(i - 2) * 1.5f), c);
        }
        return p.Take("slime splash");
    });
}

SpritePtr GlassSprite() {
    return Cached("glass", [] {
        // The size comes from the scene's tuning, and the shapes below are placed relative to w
        // and h, so the picture follows a change there.
        const int w = static_cast<int>(kGlassSize.x * kPixelsPerUnit), h = static_cast<int>(kGlassSize.y * kPixelsPerUnit);
        Picture p(w, h, palette::kWhite);
        const Distance body = RoundBox({w * 0.5f, h * 0.5f + 10}, {w - 8.f, h - 20.f}, 46);
        p.Fill(body, Rgba8{200, 230, 255, 90}).Outline(body, 9, Rgba8{255, 255, 255, 235});
        // The rim covers y 3 to 25 and so hides the body's upper edge at y 20; it has to be drawn
        // after the body.
        p.Fill(Capsule({10, 14}, {w - 10.f, 14}, 11), palette::kWhite.WithAlpha(235));
        p.Fill(Capsule({40, 60}, {40, h - 90.f}, 9), palette::kWhite.WithAlpha(120));
        return p.Take("slime glass");
    }, {0.5f, 0.f});
}

SpritePtr LiquidSprite() {
    return Cached("liquid", [] {
        const int w = static_cast<int>(kLiquidWidth * kPixelsPerUnit), h = static_cast<int>(kLiquidHeight * kPixelsPerUnit);
        Picture p(w, h);
        p.Fill(RoundBox({w * 0.5f, h * 0.5f}, {float(w), float(h)}, 30), palette::kWhite);
        p.Fill(Ellipse({w * 0.5f, 14}, {w * 0.5f - 6, 10}), Rgba8{255, 255, 255, 255});
        return p.Take("slime liquid");
    }, {0.5f, 1.f});
}

SpritePtr PipetteSprite() {
    return Cached("pipette", [] {
        Picture p(80, 440, palette::kWhite);
        const Distance tube = RoundBox({40, 260}, {34, 340}, 16);
        p.Fill(tube, Rgba8{235, 248, 255, 200}).Outline(tube, 4, palette::kWhite);
        // Bulb and neck are joined first, so that one outline runs round both. They are drawn
        // after the tube to cover its top end.
        const Distance bulb = Union(Circle({40, 52}, 38), RoundBox({40, 92}, {44, 40}, 10));
        p.Fill(bulb, palette::kAccent).Outline(bulb, 5, Shade(palette::kAccent, 0.7f));
        p.Fill(Capsule({28, 30}, {28, 60}, 6), kShine);
        return p.Take("slime pipette");
    });
}

SpritePtr CombinerSprite() {
    return Cached("combiner", [] {
        Picture p(560, 380, palette::kSecondary);
        const Distance body = RoundBox({280, 150}, {540, 280}, 70);
        p.Fill(body, palette::kSecondary).Outline(body, 9, Shade(palette::kSecondary, 0.72f));
        const Distance nozzle = Polygon({{220, 280}, {340, 280}, {300, 370}, {260, 370}});
        p.Fill(nozzle, Shade(palette::kSecondary, 0.85f)).Outline(nozzle, 6, Shade(palette::kSecondary, 0.72f));
        for (size_t i = 0; i < kSlimeColors.size(); ++i) {
            // Centres lie at 70, 154, 238 and so on. The body spans x 10 to 550, which leaves room
            // for six circles of radius 30; a seventh, centred at 574, would fall outside.
            const vec2 c(70.f + static_cast<float>(i) * 84.f, 150.f);
            p.Fill(Circle(c, 30), kSlimeColors[i]).Outline(Circle(c, 30), 5, palette::kWhite);
        }
        p.Fill(Capsule({90, 40}, {470, 40}, 9), kShine);
        return p.Take("slime combiner");
    });
}

SpritePtr SlimeRockSprite() {
    return Cached("slime:rock", [] {
        Picture p(380, 300);
        // A heap of lumps with a flat bottom, cracked.
        Distance rock = RoundBox({190, 255}, {340, 80}, 30);
        // Each lump is x, y and radius. The lowest ones end at y 280, above the base's lower edge
        // at 295, which keeps the bottom flat.
        const vec3 lumps[] = {{190, 150, 105}, {95, 205, 75}, {285, 200, 80}, {140, 120, 60}, {250, 125, 58}};
        // Each pass wraps the heap so far together with one more circle, so a single fill and
        // outline treat them all as one shape.
        for (const vec3& l : lumps) rock = Union(std::move(rock), Circle({l.x, l.y}, l.z));
        p.Fill(rock, Rgba8{236, 236, 236, 255}).Outline(rock, 8, Rgba8{140, 140, 140, 255});
        const Rgba8 crack{160, 160, 160, 255};
        p.Fill(Capsule({70, 210}, {105, 240}, 4), crack).Fill(Capsule({105, 240}, {95, 270}, 4), crack);
        p.Fill(Capsule({300, 150}, {320, 190}, 4), crack).Fill(Capsule({240, 60}, {228, 90}, 4), crack);
        return p.Take("slime rock");
    }, {0.5f, 0.f});
}

SpritePtr SlimeCoolSprite() {
    return Cached("slime:cool", [] {
        Picture p(420, 300);
        // The second, flatter ellipse widens the foot, so that the blob sags where it rests.
        const Distance blob = Union(Ellipse({210, 190}, {200, 110}), Ellipse({210, 250}, {208, 48}));
        p.Fill(blob, palette::kWhite).Outline(blob, 7, Rgba8{200, 200, 210, 255});
        p.Fill(Ellipse({120, 130}, {40, 18}), Rgba8{255, 255, 255, 255});
        return p.Take("slime cool");
    }, {0.5f, 0.f});
}

SpritePtr SlimeLiquidSprite() {
    return Cached("slime:liquid", [] {
        Picture p(640, 200);
        const Distance puddle = Union(Ellipse({320, 150}, {300, 45}),
                                      Union(Ellipse({170, 130}, {120, 40}), Ellipse({460, 140}, {140, 38})));
        p.Fill(puddle, palette::kWhite).Outline(puddle, 6, Rgba8{200, 200, 210, 255});
        // Loose drops between y 46 and 74, clear of the puddle, whose highest point is at y 90.
        for (float x : {120.f, 330.f, 520.f}) p.Fill(Circle({x, 60}, 14), palette::kWhite);
        return p.Take("slime puddle");
    }, {0.5f, 0.f});
}

SpritePtr FaceSprite(Face face, int width) {
    const std::string key = "face:" + std::to_string(static_cast<int>(face)) + ":" + std::to_string(width);
    return Cached(key, [face, width] {
        // Every measure is a share of the width, so a face keeps its proportions at any size. A
        // width of 200 gives a picture 100 high, with eyes of radius 18 at x 60 and 140.
        const float w = static_cast<float>(width), h = w * 0.5f;
        Picture p(width, static_cast<int>(h), kInk);
        const float eye = w * 0.09f;
        for (float x : {w * 0.3f, w * 0.7f}) {
            p.Fill(Circle({x, h * 0.35f}, eye), palette::kWhite).Fill(Circle({x + eye * 0.2f, h * 0.38f}, eye * 0.55f), kInk);
        }
        switch (face) {
            // With y pointing down, 20 to 160 degrees is the lower part of a circle and makes a
            // smile, while 215 to 325 is the upper part and makes a frown. At width 200 the
            // smile's lowest point is at y 77 and the frown's highest at y 67.
            case Face::Happy: p.Fill(Arc({w * 0.5f, h * 0.45f}, w * 0.16f, 20, 160, w * 0.035f), kInk); break;
            case Face::Grumpy: p.Fill(Arc({w * 0.5f, h * 0.95f}, w * 0.14f, 215, 325, w * 0.035f), kInk); break;
            case Face::Surprised: p.Fill(Ellipse({w * 0.5f, h * 0.78f}, {w * 0.06f, w * 0.075f}), kInk); break;
        }
        return p.Take("slime face");
    });
}

SpritePtr CharacterSprite() {
    return Cached("character", [] {
        Picture p(320, 420, palette::kSuccess);
        // The coat goes down first, so the head, which reaches to y 275, covers its top edge at
        // 235.
        const Distance coat = RoundBox({160, 330}, {250, 190}, 80);
        p.Fill(coat, palette::kWhite).Outline(coat, 6, Rgba8{190, 200, 210, 255});
        const Distance head = Circle({160, 150}, 125);
        p.Fill(head, palette::kSuccess).Outline(head, 7, Shade(palette::kSuccess, 0.7f));
        for (float x : {112.f, 208.f}) {
            p.Fill(Circle({x, 130}, 38), palette::kWhite).Outline(Circle({x, 130}, 38), 8, kInk);
            p.Fill(Circle({x + 6, 134}, 15), kInk);
        }
        // The bridge of the glasses: the lenses end at 112 + 38 = 150 and 208 - 38 = 170, so
        // moving the eyes means moving these points too.
        p.Fill(Capsule({150, 130}, {170, 130}, 5), kInk);
        p.Fill(Arc({160, 175}, 46, 25, 155, 10), kInk);
        p.Fill(Circle({80, 200}, 14), Rgba8{255, 150, 170, 180}).Fill(Circle({240, 200}, 14), Rgba8{255, 150, 170, 180});
        return p.Take("slime scientist");
    }, {0.5f, 0.f});
}

SpritePtr SurpriseBurstSprite() {
    return Cached("surprise", [] { return StarShape{200, palette::kSecondary, 8, 0.55f, {6, palette::kWarning}}.Draw(); });
}

SpritePtr PhoneSprite() {
    // Bypasses Cached and so passes neither the scene's pixels per unit nor a pivot; the sprite
    // keeps the engine's defaults. The key still carries the "slime:" prefix.
    TexturePtr texture = ProceduralCache::Shared().GetOrDraw("slime:phone", [] {
        Picture p(200, 320, kInk);
        const Distance phone = RoundBox({100, 160}, {150, 280}, 28);
        p.Fill(phone, kInk).Fill(RoundBox({100, 150}, {120, 220}, 10), palette::kPrimary).Fill(Circle({100, 280}, 10), palette::kWhite);
        for (int side : {-1, 1}) {
            // Arcs on both sides of the phone. The left one is written as 150 to 210, not 150 to
            // -150, because Arc needs the start to be the smaller angle.
            p.Fill(Arc({100, 160}, 92, side < 0 ? 150.f : -30.f, side < 0 ? 210.f : 30.f, 8), palette::kWhite);
        }
        return p.Take("slime phone");
    });
    return Sprite::FromTexture(texture, "phone");
}

const SlimeSounds& Sounds() {
    // The static is filled on the first call, and later calls return the same set, so the clips
    // are shared by all who ask.
    static const SlimeSounds sounds = [] {
        // Prefixes the cache key with "slime:", so that a plain name such as "shake" does not meet
        // another scene's clip.
        auto made = [](const std::string& name, const std::function<AudioClipPtr()>& make) {
            return ClipCache::GetOrCreate("slime:" + name, make);
        };
        SlimeSounds s;
        s.click = Synth::Preset("click");
        s.dropStart = Synth::Preset("bubble");
        s.dropEnd = Synth::Preset("pop");
        s.combinerEnter = Synth::Preset("whoosh");
        s.combinerExit = Synth::Preset("whoosh");
        s.combinerPress = made("press", [] {
            return Synth::Sweep("press", SweepSpec{Waveform::Sine, 300.f, 900.f, 0.18f, 0.6f, {0.005f, 0.12f, 0.f, 0.02f}});
        });
        s.shake = made("shake", [] {
            return Synth::Noise("shake", NoiseSpec{NoiseColor::Pink, 0.16f, 0.5f, {0.005f, 0.08f, 0.f, 0.02f}, 2500.f, 900.f, 200.f, 7});
        });
        s.explotion = made("explotion", [] {
            // A noise layer and a sine sweep are mixed into one clip, which then plays like any
            // other effect.
            const SynthLayer layers[] = {
                {NoiseSpec{NoiseColor::White, 0.8f, 0.8f, {0.005f, 0.45f, 0.f, 0.05f}, 3000.f, 300.f, 0.f, 3}, 0.f},
                {SweepSpec{Waveform::Sine, 180.f, 50.f, 0.6f, 0.7f, {0.005f, 0.4f, 0.f, 0.05f}}, 0.f},
            };
            return Synth::Mix("explotion", layers);
        });
        s.slimeRock = made("rock", [] {
            // The notes fall from C3 by G2 to C2 for the rock, while the tune for the cool slime
            // below climbs from C5 to C6.
            return Synth::Tune("rock", TuneSpec{"C3:0.5 G2:0.5 C2:1", 150.f, Waveform::Square, 0.35f});
        });
        s.slimeCool = made("cool", [] {
            return Synth::Tune("cool", TuneSpec{"C5:0.5 E5:0.5 G5:0.5 C6:1.5", 160.f, Waveform::Triangle, 0.5f});
        });
        s.slimeLiquid = made("liquid", [] {
            return Synth::Sweep("liquid", SweepSpec{Waveform::Sine, 900.f, 160.f, 0.7f, 0.6f, {0.01f, 0.5f, 0.2f, 0.08f}});
        });
        s.surprise = Synth::Preset("sparkle");
        return s;
    }();
    return sounds;
}

}  // namespace pombo::slime
