/*
 * Draws the volcano scene's pictures at run time, either by computing a colour for each pixel or
 * by layering shapes, where later shapes cover earlier ones. Drawing functions give CachedPicture
 * a key and a lambda that does the work. The key carries the arguments that change the result, so
 * a new parameter has to join it or different pictures would share one entry. Heights grow upward,
 * both in v and in shape coordinates.
 */
#include "chemistry/volcano/volcan_art.h"

#include <algorithm>
#include <cmath>

#include "chemistry/common/chemistry_art.h"
#include "engine/render/font.h"
#include "engine/render/palette.h"

namespace pombo::volcan_art {

using chemistry::CachedPicture;
using vexa::ShapePainter;
using vexa::Rgba8;
using vexa::Shade;
using vexa::TexturePtr;
using vexa::Vec2;

namespace {

Rgba8 Lerp(Rgba8 a, Rgba8 b, float t) {
    // Outside 0 to 1 the blend could leave the byte range and wrap in the cast.
    t = std::clamp(t, 0.f, 1.f);
    // The bytes promote to int, so a falling channel works: from 200 to 100 at t = 0.25 gives 175.
    auto f = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return {f(a.r, b.r), f(a.g, b.g), f(a.b, b.b), f(a.a, b.a)};
}

// A cheap repeatable value noise in [0, 1].
float Hash(int x, int y, int seed) {
    // Unsigned arithmetic wraps by definition, so large products and negative coordinates still
    // give the same value for the same inputs.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.f;
}

float Noise(float x, float y, int seed) {
    // Floor, not a plain cast, keeps the fractions within 0 to 1 for negative input: -0.5 belongs
    // to cell -1, with fraction 0.5.
    const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    const float fx = x - xi, fy = y - yi;
    // These weights flatten out at cell borders, which avoids visible creases; a fraction of 0.25
    // becomes 0.15625.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = Hash(xi, yi, seed), b = Hash(xi + 1, yi, seed), c = Hash(xi, yi + 1, seed), d = Hash(xi + 1, yi + 1, seed);
    // Blends along x on the lower and upper cell edges, then between the two along y.
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

struct ModelLook {
    Rgba8 low, high, spots, cap;
    float capFrom;  // v where the cap colour starts
    int seed;
};

// One row per model, in the field order of ModelLook; kStreaks below uses the same model index.
constexpr std::array<ModelLook, 3> kLooks{{
    {Rgba8::FromHex(0x7A4A2EFF), Rgba8::FromHex(0xA8693FFF), Rgba8::FromHex(0x5A3420FF), Rgba8::FromHex(0x6B3A22FF), 0.9f, 11},
    {Rgba8::FromHex(0x6E7F99FF), Rgba8::FromHex(0x9AA9C2FF), Rgba8::FromHex(0x56647AFF), Rgba8::FromHex(0xF4F8FFFF), 0.72f, 23},
    {Rgba8::FromHex(0x3E9E4AFF), Rgba8::FromHex(0x7A5A3AFF), Rgba8::FromHex(0x2F7A38FF), Rgba8::FromHex(0x6A4A30FF), 0.8f, 37},
}};

// Streak centres around the volcano (u) for each model.
constexpr std::array<std::array<float, 5>, 3> kStreaks{{
    {0.05f, 0.24f, 0.45f, 0.63f, 0.82f},
    {0.12f, 0.30f, 0.50f, 0.70f, 0.90f},
    {0.00f, 0.20f, 0.38f, 0.58f, 0.77f},
}};

// Out-of-range numbers fall to the nearest model, so 5 becomes 2 and -1 becomes 0. The upper bound
// must follow the size of kLooks and kStreaks, which are indexed with the result.
int ClampModel(int model) { return std::clamp(model, 0, 2); }

TexturePtr PerPixel(const std::string& name, int size, const std::function<Rgba8(float u, float v)>& colorAt) {
    TexturePtr t = vexa::Texture::Make(size, size, {}, name);
    t->Edit([&](std::span<Rgba8> px) {
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Samples at the pixel's centre, so u never reaches exactly 0 or 1.
                const float u = (x + 0.5f) / size;
                // Row 0 gets the highest v: with a size of 4 it is 1 - 0.125 = 0.875.
                const float v = 1.f - (y + 0.5f) / size;
                px[static_cast<size_t>(y * size + x)] = colorAt(u, v);
            }
    });
    return t;
}

}  // namespace

TexturePtr ModelTexture(int model) {
    // Clamping before the key is built lets out-of-range numbers share the cached picture of the
    // model they fall back to.
    model = ClampModel(model);
    return CachedPicture("volcan/model" + std::to_string(model), [model] {
        const ModelLook& look = kLooks[static_cast<size_t>(model)];
        return PerPixel("VolcanModel" + std::to_string(model), kModelTextureSize, [&look](float u, float v) {
            const float n = Noise(u * 24.f, v * 12.f, look.seed);
            // Height sets most of the blend and noise roughens it: v = 0.5 with n = 1 gives 0.4 +
            // 0.2 = 0.6.
            Rgba8 c = Lerp(look.low, look.high, v * 0.8f + n * 0.2f);
            // The neighbouring seed keeps the spots from following the noise used for the base
            // colour.
            if (Noise(u * 40.f, v * 20.f, look.seed + 1) > 0.72f) c = Lerp(c, look.spots, 0.7f);
            // Five whole waves fit around u, so the cap's edge meets itself at the seam.
            const float capEdge = look.capFrom + 0.04f * std::sin(u * 6.2831853f * 5.f);
            // The cap fades in over 1/25 = 0.04 of the height instead of starting at a hard line.
            if (v > capEdge) c = Lerp(c, look.cap, std::min(1.f, (v - capEdge) * 25.f));
            // The green is full at the very foot, where 0.08 * 12.5 = 1, and gone at v = 0.08.
            if (v < 0.08f) c = Lerp(c, Rgba8::FromHex(0x4CC764FF), (0.08f - v) * 12.5f);
            return c;
        });
    });
}

float LavaMaskValue(int model, float u, float v) {
    model = ClampModel(model);
    if (v >= 0.985f) return 1.f;  // the crater and its rim
    float best = 0.f;
    for (float centre : kStreaks[static_cast<size_t>(model)]) {
        // The centre shifts the phase, so neighbouring streaks do not sway in parallel.
        const float wiggle = 0.02f * std::sin(v * 14.f + centre * 40.f);
        float du = std::fabs(u - centre - wiggle);
        // For u = 0.98 and a centre at 0, leaving the wiggle aside, the distance 0.98 becomes
        // 0.02, so a streak continues across the seam.
        du = std::min(du, 1.f - du);  // around the seam
        // This is a half-width, growing from 0.03 at the foot to 0.065 at the top.
        const float width = 0.03f + 0.035f * v;
        const float across = 1.f - du / width;
        // The mask rises with height and dims towards a streak's edge: at v = 0.8 it is 0.8 in the
        // middle and close to 0.6 at the side. Where streaks overlap the larger value wins, and
        // between them it stays 0.
        if (across > 0.f) best = std::max(best, v * (0.75f + 0.25f * across));
    }
    return best;
}

TexturePtr LavaMask(int model) {
    model = ClampModel(model);
    return CachedPicture("volcan/lavamask" + std::to_string(model), [model] {
        return PerPixel("VolcanLavaMask" + std::to_string(model), kModelTextureSize, [model](float u, float v) {
            const auto g = static_cast<uint8_t>(std::lround(std::clamp(LavaMaskValue(model, u, v), 0.f, 1.f) * 255.f));
            return Rgba8{g, g, g, 255};
        });
    });
}

TexturePtr Tablet(Rgba8 color) {
    return CachedPicture("volcan/tablet" + vexa::ToHex(color), [color] {
        ShapePainter p(120, 72);
        // The darker shape lies beneath a smaller one in the full colour, which leaves a shaded
        // rim.
        p.RoundedRect({2, 2}, {118, 70}, 34, Shade(color, 0.75f));
        p.RoundedRect({6, 8}, {114, 68}, 30, color);
        p.RoundedRect({20, 44}, {80, 58}, 7, Rgba8::FromHex(0xFFFFFF88));
        p.RoundedRect({56, 12}, {64, 64}, 3, Shade(color, 0.85f));
        return p.Finish("Tablet");
    });
}

TexturePtr StageVolcano(int width, int height) {
    return CachedPicture("volcan/stage" + std::to_string(width) + "x" + std::to_string(height), [width, height] {
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        ShapePainter p(width, height);
        const Rgba8 rock = Rgba8::FromHex(0x9A5B36FF);
        // The wider, darker cone shows on both sides of the lighter one drawn over it, as shading.
        p.Polygon({{0, 0}, {w * 0.36f, h * 0.97f}, {w * 0.64f, h * 0.97f}, {w, 0}}, Shade(rock, 0.85f));
        p.Polygon({{w * 0.08f, 0}, {w * 0.39f, h * 0.92f}, {w * 0.61f, h * 0.92f}, {w * 0.92f, 0}}, rock);
        // The shaft the tablets drop down, seen through the cone.
        p.RoundedRect({w * 0.5f - 100, h * 0.5f + 30}, {w * 0.5f + 100, h * 0.95f}, 30, Rgba8::FromHex(0x4A2A18FF));
        // The shaft is sized in pixels around the centre, 176 wide inside a 200 wide border, so it
        // does not widen with the cone.
        p.RoundedRect({w * 0.5f - 88, h * 0.5f + 40}, {w * 0.5f + 88, h * 0.93f}, 24, Rgba8::FromHex(0x2E1A10FF));
        p.Ellipse({w * 0.5f, h * 0.95f}, {w * 0.15f, h * 0.05f}, Rgba8::FromHex(0x3A2214FF));
        p.Ellipse({w * 0.5f, h * 0.94f}, {w * 0.11f, h * 0.03f}, Rgba8::FromHex(0xFF6A2BFF));
        // The factor (i * 3) % 5 runs 0, 3, 1, 4, 2, 0, 3, which scatters the heights while the
        // spots move evenly across; i = 1 lands at 0.42 of the height.
        for (int i = 0; i < 7; ++i)
            p.Ellipse({w * (0.22f + 0.09f * i), h * (0.12f + 0.1f * ((i * 3) % 5))}, {w * 0.03f, h * 0.025f}, Shade(rock, 0.7f));
        p.RoundedRect({0, 0}, {w, h * 0.06f}, h * 0.03f, Rgba8::FromHex(0x4CC764FF));
        return p.Finish("StageVolcano");
    });
}

TexturePtr Shelf(int width, int height) {
    return CachedPicture("volcan/shelf" + std::to_string(width) + "x" + std::to_string(height), [width, height] {
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        ShapePainter p(width, height);
        p.RoundedRect({0, 0}, {w, h}, h * 0.4f, Rgba8::FromHex(0x8E6A48FF));
        // Starting at 45% of the height leaves the darker colour showing as the shelf's underside.
        p.RoundedRect({0, h * 0.45f}, {w, h}, h * 0.4f, Rgba8::FromHex(0xB88B5EFF));
        return p.Finish("Shelf");
    });
}

TexturePtr PaintPot(Rgba8 paint, bool open) {
    return CachedPicture("volcan/pot" + vexa::ToHex(paint) + (open ? "open" : "closed"), [paint, open] {
        ShapePainter p(200, 200);
        const Rgba8 glass = Rgba8::FromHex(0xE8F4FFFF);
        p.RoundedRect({30, 8}, {170, 140}, 30, glass);
        p.RoundedRect({40, 16}, {160, 120}, 24, paint);
        p.RoundedRect({52, 60}, {70, 110}, 8, Rgba8::FromHex(0xFFFFFF77));
        // An open pot shows the paint's surface and two drops above it; a closed one gets a lid
        // over the same body.
        if (open) {
            p.Ellipse({100, 140}, {70, 16}, Shade(paint, 0.8f));
            p.Ellipse({100, 142}, {58, 11}, paint);
            p.Disc({138, 178}, 14, paint);
            p.Disc({70, 186}, 9, paint);
        } else {
            p.RoundedRect({22, 136}, {178, 180}, 16, Shade(paint, 0.7f));
            p.RoundedRect({22, 156}, {178, 180}, 16, Shade(paint, 0.9f));
        }
        return p.Finish(open ? "PaintPotOpen" : "PaintPotClosed");
    });
}

TexturePtr ThermometerGlass(int width, int height) {
    return CachedPicture("volcan/thermoglass" + std::to_string(width) + "x" + std::to_string(height), [width, height] {
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        ShapePainter p(width, height);
        // The tube starts at the bulb's centre so the two overlap without a gap. The bulb is sized
        // from the height alone, which keeps it round at other widths.
        p.RoundedRect({h * 0.5f, h * 0.22f}, {w - 2, h * 0.78f}, h * 0.28f, Rgba8::FromHex(0xFFFFFFFF));
        p.Disc({h * 0.5f, h * 0.5f}, h * 0.48f, Rgba8::FromHex(0xFFFFFFFF));
        p.RoundedRect({h * 0.5f, h * 0.3f}, {w - 10, h * 0.7f}, h * 0.2f, Rgba8::FromHex(0xDDE7F0FF));
        p.Disc({h * 0.5f, h * 0.5f}, h * 0.38f, Rgba8::FromHex(0x3D7CF5FF));
        return p.Finish("ThermometerGlass");
    });
}

TexturePtr ThermometerLiquid(int width, int height) {
    return CachedPicture("volcan/thermoliquid" + std::to_string(width) + "x" + std::to_string(height), [width, height] {
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        ShapePainter p(width, height);
        p.RoundedRect({0, h * 0.1f}, {w, h * 0.9f}, h * 0.4f, Rgba8::FromHex(0xFFFFFFFF));
        return p.Finish("ThermometerLiquid");
    });
}

TexturePtr Digit(int value, int pixelSize) {
    return CachedPicture("volcan/digit" + std::to_string(value) + "@" + std::to_string(pixelSize), [value, pixelSize] {
        vexa::TextStyle style;
        style.pixelSize = pixelSize;
        style.bold = true;
        style.color = vexa::palette::kWhite;
        TexturePtr t = vexa::TextRenderer::Shared().Render(std::to_string(value), style);
        // If rendering gives no texture, a transparent pixel stands in, so SetName below has an
        // object to work on.
        if (!t) t = vexa::Texture::Make(1, 1, {255, 255, 255, 0});
        t->SetName("Digit" + std::to_string(value));
        return t;
    });
}

TexturePtr SpeechBubble(int width, int height) {
    return CachedPicture("volcan/bubble" + std::to_string(width) + "x" + std::to_string(height), [width, height] {
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        ShapePainter p(width, height);
        p.RoundedRect({0, h * 0.18f}, {w, h}, h * 0.2f, Rgba8::FromHex(0x2D2A4AFF));
        // Insetting by 6 and cutting the radius by 6 keeps the outline even around the corners.
        // The height must exceed 30 for that radius to stay positive.
        p.RoundedRect({6, h * 0.18f + 6}, {w - 6, h - 6}, h * 0.2f - 6, Rgba8::FromHex(0xFFFFFFFF));
        p.Polygon({{w * 0.14f, h * 0.2f}, {w * 0.1f, 0}, {w * 0.28f, h * 0.2f}}, Rgba8::FromHex(0xFFFFFFFF));
        return p.Finish("SpeechBubble");
    });
}

TexturePtr Character(CharacterPart part) {
    const int id = static_cast<int>(part);
    return CachedPicture("volcan/character" + std::to_string(id), [part] {
        // The parts share one canvas size and are drawn where they belong on it, so they line up
        // when laid over the body.
        ShapePainter p(256, 320);
        const Rgba8 ink = vexa::palette::kTextDark;
        switch (part) {
            case CharacterPart::Body:
                p.RoundedRect({48, 0}, {208, 150}, 50, Rgba8::FromHex(0xFFFFFFFF));      // coat
                p.RoundedRect({118, 10}, {138, 140}, 6, Rgba8::FromHex(0xDDE7F0FF));
                p.Disc({128, 200}, 92, Rgba8::FromHex(0xFFD3A8FF));                    // head
                p.Ellipse({128, 292}, {70, 26}, Rgba8::FromHex(0x6B3A22FF));           // hair
                p.RoundedRect({44, 196}, {212, 236}, 18, Rgba8::FromHex(0x3FA9F5FF));   // goggles band
                p.Disc({92, 214}, 30, Rgba8::FromHex(0xFFFFFFFF));
                p.Disc({164, 214}, 30, Rgba8::FromHex(0xFFFFFFFF));
                p.Disc({96, 212}, 12, ink);
                p.Disc({160, 212}, 12, ink);
                break;
            case CharacterPart::SmileMouth:
                p.Ellipse({128, 150}, {36, 22}, ink);
                // The skin-coloured ellipse sits 10 higher than the ink and leaves a crescent
                // curving up. Its colour has to match the head's, or the patch would show.
                p.Ellipse({128, 160}, {40, 18}, Rgba8::FromHex(0xFFD3A8FF));
                break;
            case CharacterPart::SurpriseMouth:
                p.Ellipse({128, 150}, {20, 26}, ink);
                p.Ellipse({128, 146}, {10, 12}, Rgba8::FromHex(0xFF6F91FF));
                break;
            case CharacterPart::SadMouth:
                p.Ellipse({128, 140}, {36, 22}, ink);
                // Here the covering ellipse sits 10 lower, which turns the crescent over.
                p.Ellipse({128, 130}, {40, 18}, Rgba8::FromHex(0xFFD3A8FF));
                break;
            case CharacterPart::Soot:
                // An alpha of B0, about 69%, lets the face show through, whereas the burnt hair
                // below is opaque.
                p.Ellipse({128, 200}, {96, 96}, Rgba8::FromHex(0x2A2A2AB0));
                p.Disc({80, 120}, 30, Rgba8::FromHex(0x2A2A2A90));
                p.Disc({176, 90}, 26, Rgba8::FromHex(0x2A2A2A90));
                p.Ellipse({128, 292}, {86, 34}, Rgba8::FromHex(0x1A1A1AFF));
                break;
            case CharacterPart::Smoke:
                p.Disc({100, 300}, 18, Rgba8::FromHex(0x8A8A8AA0));
                p.Disc({140, 306}, 12, Rgba8::FromHex(0x9A9A9AA0));
                p.Disc({170, 296}, 16, Rgba8::FromHex(0x8A8A8AA0));
                break;
        }
        return p.Finish("Character");
    });
}

vexa::SpritePtr SpriteFor(const TexturePtr& texture, float pixelsPerUnit) {
    return chemistry::SpriteOf(texture, pixelsPerUnit);
}

}  // namespace pombo::volcan_art
