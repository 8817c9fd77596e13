/*
 * Paints the stickers and the buttons around them from lists of simple shapes. A recipe is a list
 * of steps painted in order, so later shapes cover earlier ones, with y pointing up. The table of
 * entries ties each sticker name to its recipe; Names and Sticker both read it. Every picture goes
 * through Painted, which keeps its texture in the shared procedural cache under a key.
 */
#include "nails/stickers/sticker_pictures.h"

#include <cmath>
#include <functional>
#include <map>

#include "engine/render/palette.h"
#include "engine/render/procedural.h"
#include "engine/render/shape_painter.h"

namespace pombo::nails::sticker_pictures {

namespace {

using vexa::PaintStep;
using vexa::Rgba8;
using vexa::Vec2;
namespace pal = vexa::palette;

constexpr float kPi = 3.14159265f;
constexpr float kS = static_cast<float>(kStickerSide);
constexpr Rgba8 kInk = pal::kTextDark;
constexpr Rgba8 kRed = pal::kGameColors[0], kOrange = pal::kGameColors[1], kYellow = pal::kGameColors[2],
                kGreen = pal::kGameColors[3], kCyan = pal::kGameColors[4], kBlue = pal::kGameColors[5],
                kPurple = pal::kGameColors[6], kPink = pal::kGameColors[7];
// Partly transparent, so a highlight lets the colour below show through.
const Rgba8 kShine{255, 255, 255, 170};

using Recipe = std::vector<PaintStep>;

// A ring segment from angle a0 to a1 (degrees, counter-clockwise from +x) between radii r0 and r1.
PaintStep Arc(Vec2 c, float r0, float r1, float a0, float a1, Rgba8 color) {
    // One closed outline of 82 points: 41 along the outer edge, then 41 back along the inner one.
    // Running both the same way would make the outline cross itself.
    std::vector<Vec2> pts;
    constexpr int kSteps = 40;
    for (int i = 0; i <= kSteps; ++i) {
        const float a = (a0 + (a1 - a0) * i / kSteps) * kPi / 180.f;
        pts.push_back(c + r1 * Vec2(std::cos(a), std::sin(a)));
    }
    for (int i = kSteps; i >= 0; --i) {
        const float a = (a0 + (a1 - a0) * i / kSteps) * kPi / 180.f;
        pts.push_back(c + r0 * Vec2(std::cos(a), std::sin(a)));
    }
    return PaintStep::Polygon(std::move(pts), color);
}

// A star with `points` tips around c.
PaintStep StarShape(Vec2 c, float outer, float inner, int points, Rgba8 color, float turn = 90.f) {
    std::vector<Vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate, so 5 tips give 10 corners 36 degrees apart. With the default
        // turn the first tip points straight up, at 90 degrees, and the first notch is at 126.
        const float a = (turn + 180.f * i / points) * kPi / 180.f;
        pts.push_back(c + (i % 2 ? inner : outer) * Vec2(std::cos(a), std::sin(a)));
    }
    return PaintStep::Polygon(std::move(pts), color);
}

// A thick straight bar from a to b.
PaintStep Bar(Vec2 a, Vec2 b, float width, Rgba8 color) {
    // The two ends must differ, as a zero length can't be normalised. From (0, 0) to (10, 0) with
    // width 4, n is (0, 2) and the corners are (0, 2), (10, 2), (10, -2) and (0, -2).
    const Vec2 d = glm::normalize(b - a);
    const Vec2 n(-d.y * width / 2, d.x * width / 2);
    return PaintStep::Polygon({a + n, b + n, b - n, a - n}, color);
}

void Append(Recipe& to, const Recipe& more) { to.insert(to.end(), more.begin(), more.end()); }

Recipe Heart() {
    // Two discs make the lobes and a triangle pointing down fills in the rest, all in one colour
    // so that the joins don't show.
    return {PaintStep::Disc(88, 150, 62, kPink), PaintStep::Disc(168, 150, 62, kPink),
            PaintStep::Polygon({{30, 132}, {226, 132}, {128, 26}}, kPink), PaintStep::Ellipse(80, 170, 20, 14, kShine)};
}

Recipe Star() {
    // The smaller, lighter star leaves a yellow rim around itself.
    return {StarShape({128, 124}, 118, 52, 5, kYellow), StarShape({128, 124}, 84, 36, 5, Rgba8{255, 240, 140, 255}),
            PaintStep::Disc(104, 150, 12, kShine)};
}

Recipe Flower() {
    Recipe r;
    for (int i = 0; i < 6; ++i) {
        const float a = i * kPi / 3.f;
        // Petal centres are 66 apart and each petal has a radius of 46, so neighbours overlap. The
        // even count lets the two colours alternate all the way round.
        r.push_back(PaintStep::Disc(128 + 66 * std::cos(a), 128 + 66 * std::sin(a), 46, i % 2 ? kPink : kPurple));
    }
    // The petals stop 20 short of the centre; this disc of radius 40 covers that hole, so it has
    // to come after them.
    r.push_back(PaintStep::Disc(128, 128, 40, kYellow));
    r.push_back(PaintStep::Disc(116, 140, 10, kShine));
    return r;
}

Recipe Smiley() {
    // The mouth runs from 200 to 340 degrees, the lower part of the circle, which makes it a
    // smile.
    return {PaintStep::Disc(128, 128, 112, kYellow), PaintStep::Ellipse(92, 152, 13, 20, kInk),
            PaintStep::Ellipse(164, 152, 13, 20, kInk), Arc({128, 128}, 56, 72, 200, 340, kInk),
            PaintStep::Disc(70, 110, 14, Rgba8{255, 140, 160, 200}), PaintStep::Disc(186, 110, 14, Rgba8{255, 140, 160, 200})};
}

Recipe Sun() {
    // The notches lie at radius 76 and the face has 72, so a thin orange ring stays between the
    // face and the rays.
    Recipe r{StarShape({128, 128}, 122, 76, 12, kOrange, 0)};
    Append(r, {PaintStep::Disc(128, 128, 72, kYellow), PaintStep::Disc(106, 140, 9, kInk), PaintStep::Disc(150, 140, 9, kInk),
               Arc({128, 128}, 30, 40, 210, 330, kInk)});
    return r;
}

Recipe Rainbow() {
    const Rgba8 bands[] = {kRed, kOrange, kYellow, kGreen, kBlue, kPurple};
    Recipe r;
    // Each band's inner radius is the next one's outer radius, so no gaps appear: the first spans
    // 96 to 110, the last 26 to 40.
    for (int i = 0; i < 6; ++i) r.push_back(Arc({128, 70}, 110 - 14.f * (i + 1), 110 - 14.f * i, 0, 180, bands[i]));
    // The clouds come after the bands to cover their outer ends.
    Append(r, {PaintStep::Disc(40, 70, 26, pal::kWhite), PaintStep::Disc(62, 62, 22, pal::kWhite),
               PaintStep::Disc(216, 70, 26, pal::kWhite), PaintStep::Disc(194, 62, 22, pal::kWhite)});
    return r;
}

Recipe Butterfly() {
    // The upper wings overlap between x 118 and 138. The body, from 114 to 142, is painted later
    // and hides that seam.
    return {PaintStep::Ellipse(80, 160, 58, 52, kCyan), PaintStep::Ellipse(176, 160, 58, 52, kCyan),
            PaintStep::Ellipse(88, 86, 42, 38, kPurple), PaintStep::Ellipse(168, 86, 42, 38, kPurple),
            PaintStep::Disc(78, 166, 18, pal::kWhite), PaintStep::Disc(178, 166, 18, pal::kWhite),
            PaintStep::Ellipse(128, 124, 14, 74, kInk), Bar({122, 190}, {100, 232}, 6, kInk), Bar({134, 190}, {156, 232}, 6, kInk),
            PaintStep::Disc(100, 232, 8, kInk), PaintStep::Disc(156, 232, 8, kInk)};
}

Recipe Cherries() {
    // Both stems meet at (140, 214). They are painted before the fruit, which covers their lower
    // ends.
    return {Bar({88, 96}, {140, 214}, 9, kGreen), Bar({176, 86}, {140, 214}, 9, kGreen),
            PaintStep::Ellipse(170, 220, 40, 18, kGreen), PaintStep::Disc(82, 76, 52, kRed), PaintStep::Disc(178, 68, 52, kRed),
            PaintStep::Disc(66, 92, 12, kShine), PaintStep::Disc(162, 84, 12, kShine)};
}

Recipe Gem() {
    // The blue triangle covers the lower part, and a narrower cyan one on top leaves blue facets
    // on either side.
    return {PaintStep::Polygon({{40, 170}, {84, 216}, {172, 216}, {216, 170}, {128, 30}}, kCyan),
            PaintStep::Polygon({{40, 170}, {216, 170}, {128, 30}}, kBlue), PaintStep::Polygon({{84, 170}, {172, 170}, {128, 30}}, kCyan),
            PaintStep::Polygon({{84, 216}, {100, 170}, {64, 170}}, kShine)};
}

Recipe Cloud() {
    const Rgba8 edge = pal::kPrimary;
    // All edge shapes come first and the white ones, 8 smaller in radius, follow. Painting shape
    // by shape instead would leave outlines running through the cloud's inside.
    return {PaintStep::Disc(82, 112, 56, edge), PaintStep::Disc(138, 142, 70, edge), PaintStep::Disc(188, 108, 52, edge),
            PaintStep::Rect(40, 56, 226, 110, 30, edge), PaintStep::Disc(82, 112, 48, pal::kWhite),
            PaintStep::Disc(138, 142, 62, pal::kWhite), PaintStep::Disc(188, 108, 44, pal::kWhite),
            PaintStep::Rect(48, 64, 218, 110, 24, pal::kWhite), PaintStep::Disc(110, 110, 8, kInk), PaintStep::Disc(160, 110, 8, kInk),
            Arc({135, 100}, 12, 18, 200, 340, kInk)};
}

Recipe Ladybug() {
    // The head comes before the body, which covers its lower half; the dividing line then runs the
    // body's full height, from 218 down to 20.
    return {PaintStep::Disc(128, 196, 44, kInk), PaintStep::Disc(128, 118, 100, kRed), Bar({128, 218}, {128, 20}, 8, kInk),
            PaintStep::Disc(84, 150, 18, kInk), PaintStep::Disc(172, 150, 18, kInk), PaintStep::Disc(80, 84, 16, kInk),
            PaintStep::Disc(176, 84, 16, kInk), PaintStep::Disc(114, 206, 8, pal::kWhite), PaintStep::Disc(142, 206, 8, pal::kWhite)};
}

Recipe Paw() {
    return {PaintStep::Ellipse(128, 92, 62, 52, kPurple), PaintStep::Ellipse(58, 150, 24, 30, kPurple),
            PaintStep::Ellipse(102, 196, 24, 30, kPurple), PaintStep::Ellipse(154, 196, 24, 30, kPurple),
            PaintStep::Ellipse(198, 150, 24, 30, kPurple), PaintStep::Disc(108, 106, 12, kShine)};
}

Recipe Moon() {
    std::vector<Vec2> pts;
    for (int i = 0; i <= 40; ++i) {  // the outer edge, then the inner one back
        const float a = (70.f + 220.f * i / 40.f) * kPi / 180.f;
        pts.push_back(Vec2(128, 128) + 108.f * Vec2(std::cos(a), std::sin(a)));
    }
    for (int i = 40; i >= 0; --i) {
        // The inner circle's centre is 40 further right, which makes the crescent: 62 thick at the
        // left (x 20 to 82) and narrow at the ends. The angles run backwards to close the outline.
        const float a = (95.f + 170.f * i / 40.f) * kPi / 180.f;
        pts.push_back(Vec2(168, 128) + 86.f * Vec2(std::cos(a), std::sin(a)));
    }
    return {PaintStep::Polygon(std::move(pts), kYellow), StarShape({196, 196}, 26, 11, 5, kYellow),
            StarShape({210, 70}, 18, 8, 5, kOrange)};
}

struct Entry {
    const char* name;
    Recipe (*recipe)();
};

// The order here is the order of Names and so of the cards on the sheet. The names are part of the
// cache keys, so they must be unique.
const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {"corazon", Heart},  {"estrella", Star},   {"flor", Flower},     {"carita", Smiley},
        {"sol", Sun},        {"arcoiris", Rainbow}, {"mariposa", Butterfly}, {"cerezas", Cherries},
        {"gema", Gem},       {"nube", Cloud},      {"catarina", Ladybug}, {"huellita", Paw},
        {"luna", Moon},
    };
    return entries;
}

// The key alone tells the cache which picture is wanted. Side and recipe aren't part of it, so two
// different pictures need two different keys.
vexa::SpritePtr Painted(const std::string& key, int side, const std::function<Recipe()>& recipe) {
    vexa::TexturePtr texture = vexa::ProceduralCache::Shared().GetOrDraw("nails:" + key, [&] {
        vexa::ShapePainter painter(side, side);
        const Recipe steps = recipe();
        painter.Paint(steps);
        return painter.Finish("nails:" + key);
    });
    return vexa::Sprite::FromTexture(texture, key);
}

}  // namespace

const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Entry& e : Entries()) out.push_back(e.name);
        return out;
    }();
    return names;
}

vexa::SpritePtr Sticker(const std::string& name) {
    for (const Entry& e : Entries())
        if (name == e.name) return Painted("sticker-" + name, kStickerSide, e.recipe);
    // An unknown name gets the star, under the same key as the star's own entry, so both share one
    // texture.
    return Painted("sticker-estrella", kStickerSide, Star);
}

vexa::SpritePtr EditFrame() {
    return Painted("sticker-edit-frame", kStickerSide, [] {
        Recipe r;
        // Dashes round a rounded square: short bars along each side.
        constexpr float kIn = 8, kLen = 26, kGap = 14;
        // Stays 38 clear of both ends to leave room for the corner dots. On a side of 256, t takes
        // 38, 78, 118 and 158: four dashes along each edge.
        for (float t = kIn + 30; t + kLen < kS - kIn - 30; t += kLen + kGap) {
            r.push_back(PaintStep::Rect(t, kIn, t + kLen, kIn + 10, 5, pal::kPrimary));
            r.push_back(PaintStep::Rect(t, kS - kIn - 10, t + kLen, kS - kIn, 5, pal::kPrimary));
            r.push_back(PaintStep::Rect(kIn, t, kIn + 10, t + kLen, 5, pal::kPrimary));
            r.push_back(PaintStep::Rect(kS - kIn - 10, t, kS - kIn, t + kLen, 5, pal::kPrimary));
        }
        // A dot at 22 with radius 14 reaches from 8 to 36: level with the dashes' outer edge and
        // just short of the first dash at 38.
        for (Vec2 c : {Vec2(22, 22), Vec2(22, kS - 22), Vec2(kS - 22, 22), Vec2(kS - 22, kS - 22)})
            r.push_back(PaintStep::Disc(c.x, c.y, 14, pal::kPrimary));
        return r;
    });
}

vexa::SpritePtr TurnButton() {
    return Painted("sticker-turn-button", 128, [] {
        // The arc leaves a quarter of the ring open, and the triangle sits on its 30 degree end as
        // the arrowhead.
        return Recipe{PaintStep::Disc(64, 64, 62, pal::kSecondary), Arc({64, 64}, 26, 38, 30, 300, pal::kTextDark),
                      PaintStep::Polygon({{84, 96}, {112, 74}, {78, 62}}, pal::kTextDark)};
    });
}

vexa::SpritePtr ScaleButton() {
    return Painted("sticker-scale-button", 128, [] {
        // One arrow pointing both ways: the second head is the first one mirrored through the
        // centre (64, 64).
        return Recipe{PaintStep::Disc(64, 64, 62, pal::kSuccess), Bar({40, 40}, {88, 88}, 12, pal::kWhite),
                      PaintStep::Polygon({{100, 100}, {66, 98}, {98, 66}}, pal::kWhite),
                      PaintStep::Polygon({{28, 28}, {62, 30}, {30, 62}}, pal::kWhite)};
    });
}

vexa::SpritePtr DeleteButton() {
    return Painted("sticker-delete-button", 128, [] {
        return Recipe{PaintStep::Disc(64, 64, 62, pal::kDanger), Bar({40, 40}, {88, 88}, 16, pal::kWhite),
                      Bar({40, 88}, {88, 40}, 16, pal::kWhite)};
    });
}

vexa::SpritePtr SheetButton() {
    return Painted("sticker-sheet-card", 192, [] {
        // The faint black shape lies 8 lower than the card, so a strip of shadow shows beneath it.
        // The frame goes last, over the card's edge.
        return Recipe{PaintStep::Rect(4, 0, 188, 184, 40, Rgba8{0, 0, 0, 40}), PaintStep::Rect(4, 8, 188, 192, 40, pal::kWhite),
                      PaintStep::Frame(4, 8, 188, 192, 40, 6, pal::kAccent)};
    });
}

}  // namespace pombo::nails::sticker_pictures
