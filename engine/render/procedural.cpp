/*
 * Draws simple pictures (rounded boxes, discs, rings, gradients, blobs, stars, hearts, icons) into
 * textures on the CPU. A shape's Key() spells out its fields as text, and its Draw() limits sizes
 * to the allowed range and passes a function of position down to Paint, which calls it for each
 * pixel. Most shapes go through PaintShape, which turns a signed distance in pixels into smooth
 * edges and an optional outline; gradients and blobs compute their colours directly.
 * ProceduralCache maps keys to finished textures, so a picture is drawn again only after its entry
 * has been dropped.
 */
#include "engine/render/procedural.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <span>
#include <string_view>
#include <thread>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace vexa {
namespace {

using glm::vec2;

constexpr float kPi = 3.14159265358979323846f;

// Zero and negative sides become 1, so no picture is empty and the half sizes derived from it stay
// above zero.
int ClampSide(int side) { return std::clamp(side, 1, kMaxProceduralSide); }
// The finite check comes first because std::clamp hands NaN straight back. Infinity also ends at
// `lo`, not at `hi`.
float Sanitize(float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : lo; }
// Antialiasing over one pixel: -0.5 gives 1, 0 (the edge through the pixel centre) gives 0.5, and
// 0.5 gives 0. The distance must therefore be in pixels, not in unit space.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.f, 1.f); }
// Rounds half away from zero like std::lround for 0..255, and clamps; lround is a library call per
// channel, and pictures have millions of channels.
uint8_t Round8(float v) { return v <= 0.f ? 0 : v >= 255.f ? 255 : static_cast<uint8_t>(v + 0.5f); }
uint8_t Lerp8(uint8_t a, uint8_t b, float t) { return Round8(a + (b - a) * t); }
// Alpha is blended like the colour channels, without premultiplying.
Rgba8 Mix(Rgba8 a, Rgba8 b, float t) {
    return {Lerp8(a.r, b.r, t), Lerp8(a.g, b.g, t), Lerp8(a.b, b.b, t), Lerp8(a.a, b.a, t)};
}

// ---- keys ----

class KeyBuilder {
public:
    // Keys read like "gradient(w=2 h=3)". Field relies on this opening bracket to know that the
    // first field needs no space before it.
    explicit KeyBuilder(std::string_view kind) : key_(kind) { key_ += '('; }
    KeyBuilder& Add(std::string_view label, int value) { return Field(label, std::to_string(value)); }
    KeyBuilder& Add(std::string_view label, float value) {
        char text[32];
        // to_chars writes the shortest text that reads back as the same float, so different values
        // get different keys, whatever the locale.
        auto [end, ec] = std::to_chars(text, text + sizeof text, value);
        return Field(label, std::string(text, ec == std::errc() ? end : text));
    }
    KeyBuilder& Add(std::string_view label, Rgba8 value) { return Field(label, ToHex(value)); }
    KeyBuilder& Add(std::string_view label, std::string_view value) { return Field(label, std::string(value)); }
    KeyBuilder& Add(const Outline& outline) {
        // An outline that is not drawn leaves its colour out too, so shapes differing only in that
        // colour share one key.
        if (outline.width <= 0) return *this;
        return Add("outline", outline.width).Add("outlineColor", outline.color);
    }
    std::string Build() const { return key_ + ')'; }

private:
    KeyBuilder& Field(std::string_view label, const std::string& value) {
        if (key_.back() != '(') key_ += ' ';
        key_.append(label).append("=").append(value);
        return *this;
    }
    std::string key_;
};

// ---- signed distances (negative inside) ----

float SdCircle(vec2 p, float radius) { return glm::length(p) - radius; }

// `half` is the full half size, rounding included, and `radius` must not exceed its smaller side.
// The box is shrunk by the radius, measured, then grown back: with half (10, 5) and radius 2, the
// point (10, 0) gives q = (2, -3) and 2 + 0 - 2 = 0, exactly on the edge.
float SdRoundBox(vec2 p, vec2 half, float radius) {
    const vec2 q = glm::abs(p) - half + radius;
    return glm::length(glm::max(q, vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

float SdCapsule(vec2 p, vec2 a, vec2 b, float radius) {
    const vec2 pa = p - a, ba = b - a;
    // The position of the nearest point along the segment, 0 at `a` and 1 at `b`; clamping makes
    // the round ends. The two ends must differ, or this divides by zero.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
    return glm::length(pa - ba * h) - radius;
}

// Exact distance to any simple polygon (winding either way).
float SdPolygon(vec2 p, std::span<const vec2> v) {
    // Squared distances are compared throughout and the root is taken once at the end. The polygon
    // needs at least one vertex, and neighbouring vertices must differ.
    float best = glm::dot(p - v[0], p - v[0]);
    float sign = 1.f;
    // `j` trails `i` by one and starts at the last vertex, so the closing edge is included.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const vec2 e = v[j] - v[i];
        const vec2 w = p - v[i];
        const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.f, 1.f);
        best = std::min(best, glm::dot(b, b));
        // Counts the edges crossed by a horizontal ray from p: all three true is a crossing of an
        // edge going one way, all three false of one going the other. Pairing >= with < makes a
        // vertex shared by two edges count once. Each crossing flips the sign, so an odd number
        // means inside.
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(best);
}

// Arc of radius `radius` bulging towards +x, spanning +-halfAngle, with round ends of `halfWidth`.
float SdArcRight(vec2 p, float halfAngle, float radius, float halfWidth) {
    const vec2 q(std::abs(p.y), p.x);  // the arc's axis of symmetry becomes "up"
    const vec2 sc(std::sin(halfAngle), std::cos(halfAngle));
    // Past the end of the arc the nearest point is the centre of the round end, at `sc * radius`;
    // within the arc's angle it is the circle itself.
    const float d = (sc.y * q.x > sc.x * q.y) ? glm::length(q - sc * radius) : std::abs(glm::length(q) - radius);
    return d - halfWidth;
}

// Heart with its tip at the origin, lobes up, about 1.2 wide and 1.1 tall.
float SdHeart(vec2 p) {
    p.x = std::abs(p.x);
    // Above the line x + y = 1 the outline is a lobe: a circle around (0.25, 0.75) with radius
    // about 0.354.
    if (p.y + p.x > 1.f) return glm::length(p - vec2(0.25f, 0.75f)) - std::sqrt(2.f) / 4.f;
    const vec2 toTop = p - vec2(0.f, 1.f);
    const vec2 toDiagonal = p - vec2(0.5f * std::max(p.x + p.y, 0.f));
    // Below the lobes the nearest outline point is either the notch at (0, 1) or a point on the
    // diagonal x = y, which forms the straight side. Points right of the diagonal are outside. For
    // (0, 0.5) the distances are 0.5 and 0.354, so the result is -0.354.
    return std::sqrt(std::min(glm::dot(toTop, toTop), glm::dot(toDiagonal, toDiagonal))) * (p.x > p.y ? 1.f : -1.f);
}

float Union(float a, float b) { return std::min(a, b); }
// Keeps the part of `a` that lies outside `b`: negating a distance swaps its inside and outside.
float Subtract(float a, float b) { return std::max(a, -b); }

// ---- rasterising ----

// Pixel centres relative to the texture centre, y up, so shapes are written the way they are drawn.
// Big pictures (full-screen backgrounds) are split into bands of rows drawn side by side, so that a
// scene that makes several of them does not hold its frame for long; pixel functions are pure.
constexpr size_t kPixelsPerBand = 256 * 256;
constexpr unsigned kMaxBands = 4;

// The first pixel of a 4 x 2 picture is sampled at (-1.5, 0.5). `pixelAt` may run on several
// threads at once, while each band writes only its own rows, so the pixels need no lock.
template <class PixelFn>
TexturePtr Paint(int width, int height, std::string name, PixelFn pixelAt) {
    std::vector<Rgba8> pixels(static_cast<size_t>(width) * height);
    auto rows = [&](int from, int to) {
        for (int y = from; y < to; ++y)
            for (int x = 0; x < width; ++x)
                pixels[static_cast<size_t>(y) * width + x] = pixelAt(vec2(x + 0.5f - width * 0.5f, height * 0.5f - (y + 0.5f)));
    };
    // hardware_concurrency may return 0 when the count is unknown; the outer max turns that into
    // one.
    const unsigned cores = std::max(1u, std::min(kMaxBands, std::thread::hardware_concurrency()));
    // A 200 x 200 picture has fewer pixels than one band and stays on the calling thread; 256 x
    // 256 already allows two bands.
    const unsigned bands = static_cast<unsigned>(std::min<size_t>(cores, pixels.size() / kPixelsPerBand + 1));
    if (bands <= 1) {
        rows(0, height);
    } else {
        std::vector<std::thread> helpers;
        // Rounded up so that the bands cover every row: 10 rows in 4 bands give a step of 3, and
        // the last band has a single row.
        const int step = (height + static_cast<int>(bands) - 1) / static_cast<int>(bands);
        for (int from = step; from < height; from += step) helpers.emplace_back(rows, from, std::min(height, from + step));
        // The calling thread draws the first band itself. The helpers write into `pixels` by
        // reference, so they must be joined before it is moved into the texture.
        rows(0, std::min(height, step));
        for (std::thread& t : helpers) t.join();
    }
    return Texture::FromPixels(width, height, std::move(pixels), std::move(name));
}

// `distance` gives pixels; the outline band sits inside the edge.
template <class DistanceFn>
TexturePtr PaintShape(int width, int height, std::string name, Rgba8 fill, const Outline& outline, DistanceFn distance) {
    // A width that is NaN or infinite counts as no outline.
    const float band = std::isfinite(outline.width) ? std::max(outline.width, 0.f) : 0.f;
    if (band <= 0.f) {
        return Paint(width, height, std::move(name), [&](vec2 p) {
            return fill.WithAlpha(Round8(fill.a * Coverage(distance(p))));
        });
    }
    return Paint(width, height, std::move(name), [&](vec2 p) {
        const float d = distance(p);
        // The colour changes `band` pixels inside the edge. With a band of 3, d = -1 gives
        // coverage 0 and the outline colour, while d = -4 gives 1 and the fill. The outer edge
        // then only fades the alpha.
        Rgba8 c = Mix(outline.color, fill, Coverage(d + band));
        c.a = Round8(c.a * Coverage(d));
        return c;
    });
}

// Shapes designed in a [-1, 1] square (y up), scaled to `size` pixels.
template <class UnitDistanceFn>
TexturePtr PaintUnitShape(int size, std::string name, Rgba8 fill, const Outline& outline, UnitDistanceFn unitDistance) {
    // Positions are divided by this and distances multiplied back, which keeps the soft edge one
    // pixel wide at any size. At 64 pixels the scale is 32, so a half stroke of 0.11 is 3.52
    // pixels.
    const float scale = size * 0.5f;
    return PaintShape(size, size, std::move(name), fill, outline,
                      [&](vec2 p) { return unitDistance(p / scale) * scale; });
}

// ---- icons, in unit space ----

float SpeakerBody(vec2 p) {
    static constexpr std::array<vec2, 6> kBody = {vec2(-0.8f, -0.25f), vec2(-0.8f, 0.25f), vec2(-0.45f, 0.25f),
                                                  vec2(-0.05f, 0.62f), vec2(-0.05f, -0.62f), vec2(-0.45f, -0.25f)};
    // Subtracting a constant from a distance grows the shape by that much and rounds its outer
    // corners.
    return SdPolygon(p, kBody) - 0.03f;
}

// Returns unit-space distances, so the caller must scale them to pixels before computing coverage.
// Strokes that meet share an end point, where their round ends form a smooth joint.
float IconDistance(Icon icon, vec2 p) {
    constexpr float kStroke = 0.11f;  // half the width of line icons
    switch (icon) {
        case Icon::Play: {
            static constexpr std::array<vec2, 3> kTriangle = {vec2(-0.45f, 0.72f), vec2(0.78f, 0.f), vec2(-0.45f, -0.72f)};
            return SdPolygon(p - vec2(-0.05f, 0.f), kTriangle) - 0.06f;
        }
        case Icon::SpeakerOn: {
            const vec2 q = p - vec2(0.06f, 0.f);  // centres body and waves together
            // Both waves are arcs around the middle of the body's front edge, at x = -0.05.
            const float waves = Union(SdArcRight(q - vec2(-0.05f, 0.f), 0.85f, 0.35f, 0.07f),
                                      SdArcRight(q - vec2(-0.05f, 0.f), 0.85f, 0.62f, 0.07f));
            return Union(SpeakerBody(q), waves);
        }
        case Icon::SpeakerOff: {
            // The same shift as in SpeakerOn, so the body stays in place when one icon replaces
            // the other.
            const vec2 q = p - vec2(0.06f, 0.f);
            const float cross = Union(SdCapsule(q, vec2(0.2f, -0.22f), vec2(0.6f, 0.22f), 0.08f),
                                      SdCapsule(q, vec2(0.2f, 0.22f), vec2(0.6f, -0.22f), 0.08f));
            return Union(SpeakerBody(q), cross);
        }
        case Icon::Close:
            return Union(SdCapsule(p, vec2(-0.6f, -0.6f), vec2(0.6f, 0.6f), kStroke),
                         SdCapsule(p, vec2(-0.6f, 0.6f), vec2(0.6f, -0.6f), kStroke));
        case Icon::Back: {
            const vec2 tip(-0.62f, 0.f);
            return Union(SdCapsule(p, tip, vec2(0.66f, 0.f), kStroke),
                         Union(SdCapsule(p, tip, vec2(-0.18f, 0.44f), kStroke),
                               SdCapsule(p, tip, vec2(-0.18f, -0.44f), kStroke)));
        }
        case Icon::Check: {
            const vec2 corner(-0.2f, -0.42f);
            return Union(SdCapsule(p, vec2(-0.62f, 0.02f), corner, kStroke),
                         SdCapsule(p, corner, vec2(0.66f, 0.5f), kStroke));
        }
        case Icon::Plus:
            return Union(SdCapsule(p, vec2(-0.65f, 0.f), vec2(0.65f, 0.f), kStroke),
                         SdCapsule(p, vec2(0.f, -0.65f), vec2(0.f, 0.65f), kStroke));
        case Icon::Minus:
            return SdCapsule(p, vec2(-0.65f, 0.f), vec2(0.65f, 0.f), kStroke);
        case Icon::House: {
            static constexpr std::array<vec2, 3> kRoof = {vec2(-0.86f, 0.06f), vec2(0.f, 0.8f), vec2(0.86f, 0.06f)};
            const float body = SdRoundBox(p - vec2(0.f, -0.35f), vec2(0.58f, 0.42f), 0.04f);
            // The door reaches down to y = -0.82, below the body's bottom at -0.77, so the cut is
            // open at the bottom instead of leaving a sill.
            const float door = SdRoundBox(p - vec2(0.f, -0.55f), vec2(0.15f, 0.27f), 0.03f);
            return Subtract(Union(SdPolygon(p, kRoof) - 0.03f, body), door);
        }
        case Icon::Gear: {
            constexpr int kTeeth = 8;
            constexpr float kSector = 2.f * kPi / kTeeth;
            const float angle = std::atan2(p.y, p.x);
            // Folds the plane so that one tooth stands for all eight: the angle is taken relative
            // to the nearest tooth. At 100 degrees with 45-degree sectors, the nearest tooth is
            // number 2 at 90, leaving 10.
            const float local = angle - kSector * std::round(angle / kSector);
            const vec2 q = glm::length(p) * vec2(std::cos(local), std::sin(local));
            // The tooth spans 0.46 to 0.82 from the centre, so its root is buried in the disc of
            // radius 0.58 and no gap shows.
            const float tooth = SdRoundBox(q - vec2(0.64f, 0.f), vec2(0.18f, 0.12f), 0.04f);
            return Subtract(Union(SdCircle(p, 0.58f), tooth), SdCircle(p, 0.22f));
        }
    }
    // A value outside the enum counts as outside everywhere, which draws a fully transparent
    // picture.
    return 1.f;
}

}  // namespace

// These names go into IconShape's key, so each icon needs its own; two icons sharing a name would
// share one cache entry.
const char* IconName(Icon icon) {
    switch (icon) {
        case Icon::Play: return "play";
        case Icon::SpeakerOn: return "speakerOn";
        case Icon::SpeakerOff: return "speakerOff";
        case Icon::Close: return "close";
        case Icon::Back: return "back";
        case Icon::Check: return "check";
        case Icon::Plus: return "plus";
        case Icon::Minus: return "minus";
        case Icon::House: return "house";
        case Icon::Gear: return "gear";
    }
    return "unknown";
}

// ---- shapes ----

std::string RoundedRectShape::Key() const {
    // Keys hold the fields as given, before Draw clamps them. Any field that changes the picture
    // has to be added here, or the cache would return a texture drawn with another value.
    return KeyBuilder("roundedRect").Add("w", width).Add("h", height).Add("r", radius).Add("fill", fill).Add(outline).Build();
}

TexturePtr RoundedRectShape::Draw() const {
    const int w = ClampSide(width), h = ClampSide(height);
    const vec2 half(w * 0.5f, h * 0.5f);
    // At most half the shorter side: a 100 x 40 box stops at 20, which makes fully round ends.
    const float r = Sanitize(radius, 0.f, std::min(half.x, half.y));
    return PaintShape(w, h, Key(), fill, outline, [&](vec2 p) { return SdRoundBox(p, half, r); });
}

std::string DiscShape::Key() const { return KeyBuilder("disc").Add("d", diameter).Add("fill", fill).Add(outline).Build(); }

TexturePtr DiscShape::Draw() const {
    const int d = ClampSide(diameter);
    return PaintShape(d, d, Key(), fill, outline, [r = d * 0.5f](vec2 p) { return SdCircle(p, r); });
}

std::string RingShape::Key() const {
    return KeyBuilder("ring").Add("d", diameter).Add("t", thickness).Add("color", color).Build();
}

TexturePtr RingShape::Draw() const {
    const int d = ClampSide(diameter);
    const float outer = d * 0.5f;
    // The band lies wholly inside the diameter. For diameter 100 and thickness 10 the centre line
    // is at radius 45 and the ring covers 40 to 50; a thickness of 50 or more fills the disc.
    const float halfBand = Sanitize(thickness, 0.f, outer) * 0.5f;
    return PaintShape(d, d, Key(), color, {}, [&](vec2 p) { return std::abs(glm::length(p) - (outer - halfBand)) - halfBand; });
}

std::string GradientShape::Key() const {
    return KeyBuilder("gradient")
        .Add("w", width)
        .Add("h", height)
        .Add("dir", direction == GradientDirection::TopToBottom ? "down" : "right")
        .Add("from", from)
        .Add("to", to)
        .Build();
}

TexturePtr GradientShape::Draw() const {
    const int w = ClampSide(width), h = ClampSide(height);
    const bool down = direction == GradientDirection::TopToBottom;
    const int steps = down ? h : w;
    // First and last rows (or columns) are exactly `from` and `to`.
    return Paint(w, h, Key(), [&](vec2 p) {
        // Turns the centred position back into a row or column index. With h = 4 the top row has
        // p.y = 1.5 and gives 0, the bottom row has -1.5 and gives 3.
        const float along = down ? h * 0.5f - p.y - 0.5f : p.x + w * 0.5f - 0.5f;
        // A single row or column is all `from`, which also avoids dividing by zero.
        return Mix(from, to, steps > 1 ? along / (steps - 1) : 0.f);
    });
}

std::string BlobShape::Key() const {
    return KeyBuilder("blob").Add("d", diameter).Add("color", color).Add("soft", softness).Build();
}

TexturePtr BlobShape::Draw() const {
    const int d = ClampSide(diameter);
    const float radius = d * 0.5f;
    // The radius up to which the blob has full alpha. Softness 0 makes it equal to `radius`, so
    // the fading branch below, which divides by their difference, is not reached.
    const float solid = radius * (1.f - Sanitize(softness, 0.f, 1.f));
    return Paint(d, d, Key(), [&](vec2 p) {
        const float r = glm::length(p);
        float alpha;
        if (r <= solid) alpha = 1.f;
        else if (r >= radius) alpha = 0.f;
        else {
            const float t = (r - solid) / (radius - solid);
            // A smoothstep fade, level at both ends so that no ring shows where it starts or
            // stops: t = 0.25 gives about 0.84 and t = 0.5 gives 0.5.
            alpha = 1.f - t * t * (3.f - 2.f * t);
        }
        return color.WithAlpha(Round8(color.a * alpha));
    });
}

std::string StarShape::Key() const {
    return KeyBuilder("star").Add("size", size).Add("points", points).Add("inner", innerRatio).Add("fill", fill).Add(outline).Build();
}

TexturePtr StarShape::Draw() const {
    const int tips = std::clamp(points, 3, 32);
    const float inner = Sanitize(innerRatio, 0.1f, 1.f);
    constexpr float kOuter = 0.95f;
    std::vector<vec2> corners;
    // Each starts at the opposite extreme, so that the corners replace both.
    float top = -1.f, bottom = 1.f;
    for (int i = 0; i < 2 * tips; ++i) {
        // Corners go counter-clockwise from straight up, with tips at even `i` and inner corners
        // at odd `i`.
        const float angle = kPi / 2 + i * kPi / tips;
        const float r = (i % 2 == 0) ? kOuter : kOuter * inner;
        corners.emplace_back(r * std::cos(angle), r * std::sin(angle));
        top = std::max(top, corners.back().y);
        bottom = std::min(bottom, corners.back().y);
    }
    // Odd star points leave more room below than above: centre the bounding box instead of the circle.
    const vec2 offset(0.f, (top + bottom) * 0.5f);
    // Adding the offset to the sample point moves the star the other way. Five tips with an inner
    // ratio of 0.5 span -0.769 to 0.95, so the star moves down by about 0.09.
    return PaintUnitShape(ClampSide(size), Key(), fill, outline, [&](vec2 p) { return SdPolygon(p + offset, corners); });
}

std::string HeartShape::Key() const { return KeyBuilder("heart").Add("size", size).Add("fill", fill).Add(outline).Build(); }

TexturePtr HeartShape::Draw() const {
    // The heart is about 1.21 x 1.1 units from its tip; 1.55 fills the square with a rim to spare.
    constexpr float kScale = 1.55f;
    // Half the heart's height in its own units: it runs from 0 to 0.75 + 0.354 = 1.104. Adding it
    // to the sample point puts the middle of the heart, not its tip, at the centre of the picture.
    constexpr float kHalfHeight = 0.552f;
    return PaintUnitShape(ClampSide(size), Key(), fill, outline,
                          [](vec2 p) { return SdHeart(p / kScale + vec2(0.f, kHalfHeight)) * kScale; });
}

std::string IconShape::Key() const {
    return KeyBuilder("icon").Add("kind", IconName(icon)).Add("size", size).Add("color", color).Build();
}

TexturePtr IconShape::Draw() const {
    return PaintUnitShape(ClampSide(size), Key(), color, {}, [this](vec2 p) { return IconDistance(icon, p); });
}

// ---- cache ----

TexturePtr ProceduralCache::GetOrDraw(const std::string& key, const std::function<TexturePtr()>& draw) {
    if (auto found = entries_.find(key); found != entries_.end()) return found->second;
    // Trimming happens only on a miss and before drawing, so the new texture cannot be dropped by
    // it. The threshold is no hard limit: textures still in use stay, and the map can grow past
    // it.
    if (entries_.size() >= kTrimThreshold) TrimUnused();
    TexturePtr texture = draw();
    // A null result is handed back but not stored, so the next request draws again. A key that was
    // trimmed and redrawn is listed in the draw order again, until that list is full.
    if (texture && entries_.emplace(key, texture).second && drawOrder_.size() < kMaxDrawOrder) drawOrder_.push_back(key);
    return texture;
}

void ProceduralCache::TrimUnused() {
    // A count of 1 means that only the cache still holds the texture. Those in use elsewhere stay,
    // so later requests keep sharing them.
    std::erase_if(entries_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

ProceduralCache& ProceduralCache::Shared() {
    // Created on the first call and kept until the program exits, along with the textures it still
    // holds.
    static ProceduralCache cache;
    return cache;
}

}  // namespace vexa
