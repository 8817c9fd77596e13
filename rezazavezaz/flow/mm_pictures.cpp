/*
 * Draws the tutorial cards pixel by pixel. Tutorial keeps one sprite per step and calls Draw the
 * first time a step is asked for; Draw lays down the card, adds that step's little scene and ends
 * with the caption. The scene helpers place rounded shapes with Stamp, which blends each over what
 * is already there, so the order of calls decides what lies in front. Here y grows downwards from
 * the card's top edge.
 */
#include "rezazavezaz/flow/mm_pictures.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/render/font.h"
#include "engine/render/palette.h"
#include "engine/render/procedural.h"
#include "rezazavezaz/mixing/mm_game_start.h"

namespace pombo::mm_pictures {

using namespace vexa;

namespace {

// `src` over `dst` with its top-left corner at (x, y), straight alpha.
void Stamp(Texture& dst, const Texture& src, int x, int y) {
    // Parts that fall outside `dst` are skipped pixel by pixel, so negative or overhanging
    // positions are fine. `src` must be a different texture, as it is read while `dst` is being
    // written.
    dst.Edit([&](std::span<Rgba8> out) {
        for (int sy = 0; sy < src.height(); ++sy) {
            const int dy = y + sy;
            if (dy < 0 || dy >= dst.height()) continue;
            for (int sx = 0; sx < src.width(); ++sx) {
                const int dx = x + sx;
                if (dx < 0 || dx >= dst.width()) continue;
                const Rgba8 s = src.GetPixel(sx, sy);
                if (s.a == 0) continue;
                Rgba8& d = out[static_cast<size_t>(dy) * dst.width() + dx];
                const float a = s.a / 255.f, da = d.a / 255.f;
                // Each colour is weighted by its own alpha and divided by the combined one. A
                // source of 200 at alpha 51 (0.2) over an opaque 100 gives 200 * 0.2 + 100 * 0.8 =
                // 120, still opaque; over an empty pixel the source colour comes through
                // unchanged.
                const float oa = a + da * (1 - a);
                auto ch = [&](uint8_t sc, uint8_t dc) {
                    return static_cast<uint8_t>(std::lround((sc * a + dc * da * (1 - a)) / (oa > 0 ? oa : 1)));
                };
                d = {ch(s.r, d.r), ch(s.g, d.g), ch(s.b, d.b), static_cast<uint8_t>(std::lround(oa * 255))};
            }
        }
    });
}

// The texture belongs to the shared cache, so callers may read it but must not draw into it.
TexturePtr Rounded(int w, int h, float radius, Rgba8 fill, Outline outline = {}) {
    return ProceduralCache::Shared().Get(RoundedRectShape{w, h, radius, fill, outline});
}
TexturePtr Disc(int d, Rgba8 fill) { return ProceduralCache::Shared().Get(DiscShape{d, fill, {}}); }

// A bottle of paint: body, cap and a highlight.
void Bottle(Texture& card, int x, int y, Rgba8 paint) {
    // The cap follows the body and overlaps its top 10 px. Its offset of 25 centres 60 px on a
    // body 110 px wide.
    Stamp(card, *Rounded(110, 170, 36, paint, {5, palette::kTextDark}), x, y + 40);
    Stamp(card, *Rounded(60, 50, 14, palette::kTextDark), x + 25, y);
    Stamp(card, *Rounded(18, 90, 9, palette::kWhite.WithAlpha(140)), x + 20, y + 70);
}

// The mixing tube, seen from the front, with paint in it.
void Tube(Texture& card, int x, int y, Rgba8 paint) {
    Stamp(card, *Rounded(120, 180, 50, palette::kWhite.WithAlpha(200), {6, palette::kTextDark}), x, y);
    // The paint keeps 12 px from both sides and from the bottom: 88 + 80 = 168 of 180.
    Stamp(card, *Rounded(96, 80, 40, paint), x + 12, y + 88);
}

// Thin grey tweezers.
void Tweezers(Texture& card, int x, int y) {
    const Rgba8 steel = Rgba8::FromHex(0x9AA3B5FF);
    Stamp(card, *Rounded(22, 200, 11, steel, {3, palette::kTextDark}), x, y);
    Stamp(card, *Rounded(22, 200, 11, steel, {3, palette::kTextDark}), x + 40, y);
    // The bridge is 62 px wide, 40 + 22, and so reaches exactly across both arms.
    Stamp(card, *Rounded(62, 30, 12, steel, {3, palette::kTextDark}), x, y);
}

// A marker lying on its side: body, cap and a coloured felt tip.
void Marker(Texture& card, int x, int y, Rgba8 tip) {
    // Tip first, then body, then cap: each later piece hides 30 px of the one before it. The whole
    // marker is 420 px long.
    Stamp(card, *Rounded(90, 60, 30, tip, {4, palette::kTextDark}), x, y + 20);
    Stamp(card, *Rounded(300, 100, 40, palette::kWhite, {6, palette::kTextDark}), x + 60, y);
    Stamp(card, *Rounded(90, 100, 30, tip, {6, palette::kTextDark}), x + 330, y);
}

// A filled triangle with soft edges (coverage from the distance to the nearest edge).
void Triangle(Texture& card, Vec2 a, Vec2 b, Vec2 c, Rgba8 color) {
    // Signed distance in pixels from `p` to the line through `from` and `to`, which must be
    // different points or the length is zero.
    auto edge = [](Vec2 p, Vec2 from, Vec2 to) {
        const Vec2 d = to - from;
        return ((p.x - from.x) * d.y - (p.y - from.y) * d.x) / std::sqrt(d.x * d.x + d.y * d.y);
    };
    // Makes the inside positive whichever way round the corners are given. For the arrow head
    // (550, 145), (610, 190), (550, 235) the third corner is at (0 * 45 - 90 * 60) / 75 = -72, so
    // the sign becomes -1.
    const float sign = edge(c, a, b) > 0 ? 1.f : -1.f;
    auto layer = Texture::Make(card.width(), card.height());
    for (int y = 0; y < card.height(); ++y)
        for (int x = 0; x < card.width(); ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            const float inside = std::min({sign * edge(p, a, b), sign * edge(p, b, c), sign * edge(p, c, a)});
            // A pixel centre right on an edge gets half coverage; half a pixel further in it is
            // full, half a pixel out it is none.
            const float coverage = std::clamp(inside + 0.5f, 0.f, 1.f);
            if (coverage > 0) layer->SetPixel(x, y, color.WithAlpha(static_cast<uint8_t>(std::lround(coverage * color.a))));
        }
    Stamp(card, *layer, 0, 0);
}

// A fat arrow pointing right: a rounded bar and a triangular head.
void ArrowRight(Texture& card, int x, int y, Rgba8 color) {
    // The bar's middle is at y + 23 + 17 = y + 40, level with the head's point. Bar and head
    // overlap by 10 px so that no gap opens between them.
    Stamp(card, *Rounded(100, 34, 17, color), x, y + 23);
    Triangle(card, {x + 90.f, y - 5.f}, {x + 150.f, y + 40.f}, {x + 90.f, y + 85.f}, color);
}

// A drop falling: the drop and its short trail.
void ArrowDown(Texture& card, int x, int y, Rgba8 color) {
    // `color` tints only the trail; the drop is kBlue whatever is passed. Both are centred on x +
    // 30.
    Stamp(card, *Rounded(12, 40, 6, color.WithAlpha(120)), x + 24, y);
    Stamp(card, *Disc(60, MM_GameStart::kBlue.ToRgba8()), x, y + 40);
}

void Caption(Texture& card, const std::string& text) {
    TextStyle style;
    style.pixelSize = 44;
    style.bold = true;
    style.color = palette::kTextDark;
    style.align = TextAlign::Center;
    // Leaves 40 px free on each side. The text is placed by its lower edge, so a taller one grows
    // upwards into the scene.
    style.maxWidth = kTutorialWidth - 80;
    // If no texture comes back, the card simply stays without words.
    if (TexturePtr words = TextRenderer::Shared().Render(text, style))
        Stamp(card, *words, (kTutorialWidth - words->width()) / 2, kTutorialHeight - 40 - words->height());
}

TexturePtr Draw(TutorialStep step) {
    auto card = Texture::Make(kTutorialWidth, kTutorialHeight, {}, "MM_Tutorial");
    Stamp(*card, *Rounded(kTutorialWidth, kTutorialHeight, 60, palette::kBackground, {8, palette::kPrimary}), 0, 0);
    const Rgba8 mix = Rgba8::FromHex(0x5879A5FF);
    switch (step) {
        case TutorialStep::Mixing:
            Bottle(*card, 60, 30, MM_GameStart::kYellow.ToRgba8());
            Bottle(*card, 195, 30, MM_GameStart::kBlue.ToRgba8());
            Bottle(*card, 330, 30, MM_GameStart::kRed.ToRgba8());
            // Starts 10 px under the blue bottle, whose body ends at y = 30 + 40 + 170 = 240; the
            // tube beside it holds the same blue.
            ArrowDown(*card, 210, 250, palette::kAccent);
            ArrowRight(*card, 460, 150, palette::kAccent);
            Tube(*card, 630, 110, MM_GameStart::kBlue.ToRgba8());
            break;
        case TutorialStep::FillTube:
            Tweezers(*card, 170, 40);
            // The empty tube is centred between the arms (181 + 20 = 170 + 31 = 201) and stamped
            // after them, so it lies in front of their tips. The next card shows the same shape
            // filled with `mix`.
            Stamp(*card, *Rounded(40, 150, 18, palette::kWhite, {5, palette::kTextDark}), 181, 170);
            ArrowRight(*card, 290, 170, palette::kAccent);
            Tube(*card, 500, 90, mix);
            break;
        case TutorialStep::CarryToMarker:
            Stamp(*card, *Rounded(40, 150, 18, mix, {5, palette::kTextDark}), 90, 100);
            ArrowRight(*card, 165, 130, palette::kAccent);
            Marker(*card, 340, 120, palette::kWhite);
            break;
        case TutorialStep::NameMarker:
            Marker(*card, 180, 90, mix);
            Stamp(*card, *Rounded(440, 80, 30, palette::kWhite, {5, palette::kPrimary}), 180, 240);
            break;
    }
    Caption(*card, TutorialCaption(step));
    return card;
}

}  // namespace

// Draw paints this text into the card, so a changed caption doesn't reach a sprite that Tutorial
// has already made. A value outside the enum gives an empty string.
std::string TutorialCaption(TutorialStep step) {
    switch (step) {
        case TutorialStep::Mixing: return "¡Toca un bote para echar gotas de pintura al tubo!";
        case TutorialStep::FillTube: return "Toma el tubo con las pinzas y mójalo en la pintura.";
        case TutorialStep::CarryToMarker: return "¡Lleva el tubo lleno hasta tu plumón!";
        case TutorialStep::NameMarker: return "¡Ponle nombre a tu plumón!";
    }
    return {};
}

SpritePtr Tutorial(TutorialStep step) {
    static std::map<TutorialStep, SpritePtr> made;
    // Looking up a new step inserts a null sprite, which the next line fills in. The map is never
    // cleared, so the cards last until the program ends.
    auto& sprite = made[step];
    if (!sprite) sprite = Sprite::FromTexture(Draw(step), "MM_Tutorial" + std::to_string(static_cast<int>(step)));
    return sprite;
}

}  // namespace pombo::mm_pictures
