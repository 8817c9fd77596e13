/*
 * Paints the studio's pictures from lists of flat shapes. Each picture function gives Cached a
 * key, a pivot and a recipe, and the recipe's steps are painted in order, so later shapes cover
 * earlier ones. Coordinates are picture pixels with y pointing up. The hand is described once, as
 * a left hand, and mirrored for the right. NailCentres reads the same finger table as the drawing,
 * so moving a finger there moves its painted nail and its reported screen position together.
 */
#include "nails/common/nails_pictures.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/palette.h"
#include "engine/render/procedural.h"
#include "engine/render/shape_painter.h"

namespace pombo::nails::nails_pictures {

using namespace vexa;
using S = PaintStep;

namespace {

constexpr Rgba8 kSkin{255, 214, 186, 255};
constexpr Rgba8 kSkinEdge{214, 150, 122, 255};
constexpr Rgba8 kNail{255, 232, 232, 255};
constexpr Rgba8 kNailEdge{232, 176, 182, 255};
constexpr Rgba8 kTable{236, 226, 255, 255};
constexpr Rgba8 kTableDots{255, 255, 255, 120};
constexpr Rgba8 kCloth{255, 205, 224, 255};
constexpr Rgba8 kInk = palette::kTextDark;
constexpr float kHalf = 0.5f;  // the hand is drawn at half the screen's size

// Canvas size in pixels and the shapes to paint on it, back to front.
struct Recipe {
    int width = 1;
    int height = 1;
    std::vector<PaintStep> steps;
};

// The key alone picks the texture, so it must name everything that changes the pixels; otherwise
// the first picture drawn under it is returned for the others too. The pivot is not part of the
// texture and is set on the sprite at each call.
SpritePtr Cached(const std::string& key, Vec2 pivot, const std::function<Recipe()>& recipe) {
    TexturePtr texture = ProceduralCache::Shared().GetOrDraw("nails:" + key, [&] {
        const Recipe r = recipe();
        ShapePainter painter(r.width, r.height);
        painter.Paint(r.steps);
        return painter.Finish("nails:" + key);
    });
    auto sprite = Sprite::FromTexture(texture, key, 100.f);
    sprite->pivot = pivot;
    return sprite;
}

// Colour as key text: {255, 120, 170} gives "FF78AA". Alpha is left out, so it does not separate
// two keys.
std::string Hex(Rgba8 c) {
    char text[16];
    std::snprintf(text, sizeof text, "%02X%02X%02X", c.r, c.g, c.b);
    return text;
}

// A thick rounded line from a to b: a band with a disc at each end.
void Capsule(std::vector<PaintStep>& steps, Vec2 a, Vec2 b, float radius, Rgba8 colour) {
    const Vec2 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // n is the line's direction turned a quarter and scaled to the radius, which gives the band
    // its half width. When a and b coincide there is no direction to divide by; the fallback makes
    // the band a flat sliver and the two discs still draw a dot.
    const Vec2 n = length > 0 ? Vec2(-d.y / length, d.x / length) * radius : Vec2(radius, 0);
    steps.push_back(S::Polygon({a + n, b + n, b - n, a - n}, colour));
    steps.push_back(S::Disc(a.x, a.y, radius, colour));
    steps.push_back(S::Disc(b.x, b.y, radius, colour));
}

// One finger of the hand picture, from its knuckle to its tip, in picture pixels.
struct Finger {
    Vec2 knuckle, tip;
    float radius;
};

// The left hand (back of the hand, fingers up): little finger, ring, middle, index, thumb.
constexpr std::array<Finger, 5> kLeftFingers = {{
    {{168, 430}, {150, 650}, 34},
    {{232, 470}, {228, 748}, 36},
    {{305, 480}, {312, 786}, 37},
    {{376, 460}, {394, 730}, 35},
    {{400, 330}, {486, 520}, 38},
}};

// 540 is the hand picture's width, so the left thumb's tip at x = 486 lands at x = 54 on the right
// hand. Applying it twice undoes it.
Vec2 Mirrored(Vec2 p, bool right) { return right ? Vec2(540 - p.x, p.y) : p; }

// The nail sits just below the tip, turned along the finger.
Vec2 NailCentreInPicture(const Finger& f) {
    // The finger's rounded end reaches one radius beyond the tip point, so stepping back 0.55
    // radius leaves skin showing above the nail. For the middle finger that is 20.35 pixels back
    // from (312, 786), to about (311.5, 765.7).
    const Vec2 d = f.tip - f.knuckle;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    return f.tip - d / length * (f.radius * 0.55f);
}

void AddNail(std::vector<PaintStep>& steps, const Finger& f, bool right) {
    const Vec2 c = Mirrored(NailCentreInPicture(f), right);
    // The direction is taken from the mirrored points, so that the nail leans with its finger on
    // the right hand too. Knuckle and tip must differ, as the division below has no fallback.
    const Vec2 d = Mirrored(f.tip, right) - Mirrored(f.knuckle, right);
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    const Vec2 along = d / length;
    // Half the length of the nail's straight part: 128 * 0.5 * 0.5 - 8 = 24 pixels. The capsule's
    // round ends add a radius at both sides of that.
    const float half = kNailHeight * kHalf * 0.5f - 8;
    // The edge goes down first; the paler nail, a tenth of the finger's radius narrower, leaves it
    // visible as a rim.
    Capsule(steps, c - along * half, c + along * half, f.radius * 0.74f, kNailEdge);
    Capsule(steps, c - along * half, c + along * half, f.radius * 0.64f, kNail);
    // A little shine on the nail.
    const Vec2 shine = c + Vec2(-along.y, along.x) * (f.radius * 0.28f);
    // The sideways offset is worked out after mirroring. For a finger pointing straight up it is
    // (-1, 0), so the shine lies on the left of the nail on both hands, as if lit from one side.
    Capsule(steps, shine - along * (half * 0.5f), shine + along * (half * 0.5f), 4.f, {255, 255, 255, 220});
}

// Builds the whole scene back to front: table, cloth, skin, creases, nails. Fingers stay in
// left-hand coordinates until they are drawn.
Recipe HandRecipe(bool right) {
    Recipe r{540, 960, {}};
    auto& s = r.steps;
    s.push_back(S::Rect(0, 0, 540, 960, 0, kTable));
    // Soft polka dots on the table, a cloth under the wrist.
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 5; ++col)
            s.push_back(S::Disc(54.f + col * 108 + (row % 2) * 54, 60.f + row * 110, 16, kTableDots));
    // Both cloth shapes run 40 pixels past the picture at the left and right, which keeps their
    // side edges out of view.
    s.push_back(S::Rect(-40, -40, 580, 150, 60, kCloth));
    s.push_back(S::Rect(-40, 120, 580, 136, 8, {255, 255, 255, 150}));
    auto m = [right](Vec2 p) { return Mirrored(p, right); };
    // Outline first, the skin over it, then the nails.
    for (int pass = 0; pass < 2; ++pass) {
        // All parts are painted in the edge colour, 5 pixels larger, before any skin. The skin
        // pass then covers the edges where palm, wrist and fingers overlap, and the outline
        // remains around the joined hand. Outlining part by part would draw lines across it.
        const float grow = pass == 0 ? 5.f : 0.f;
        const Rgba8 colour = pass == 0 ? kSkinEdge : kSkin;
        // Mirroring swaps the wrist's sides: 190 becomes 350 and 350 becomes 190. min and max put
        // them back in left-to-right order before grow widens them.
        s.push_back(S::Rect(std::min(m({190, 0}).x, m({350, 0}).x) - grow, -20, std::max(m({190, 0}).x, m({350, 0}).x) + grow,
                            300, 60, colour));
        s.push_back(S::Ellipse(m({286, 360}).x, 360, 150 + grow, 150 + grow, colour));
        for (const Finger& f : kLeftFingers) Capsule(s, m(f.knuckle), m(f.tip), f.radius + grow, colour);
    }
    // Knuckle creases.
    for (int i = 0; i < 4; ++i) {
        // Four steps leave out the thumb, which must therefore stay last in kLeftFingers.
        const Finger& f = kLeftFingers[static_cast<size_t>(i)];
        const Vec2 mid = m(f.knuckle + (f.tip - f.knuckle) * 0.45f);
        s.push_back(S::Ellipse(mid.x, mid.y, f.radius * 0.45f, 3, Shade(kSkin, 0.9f)));
    }
    // AddNail does its own mirroring, so it takes the finger as it stands in the table; a mirrored
    // one would be turned back to the left hand.
    for (const Finger& f : kLeftFingers) AddNail(s, f, right);
    return r;
}

}  // namespace

SpritePtr Hand(bool right) { return Cached(right ? "handRight" : "handLeft", {0.5f, 0.5f}, [right] { return HandRecipe(right); }); }

// Same order as kLeftFingers. Dividing by kHalf scales picture pixels up to the screen: the left
// middle nail at about (311.5, 765.7) comes out near (623, 1531).
std::array<Vec2, 5> NailCentres(bool right) {
    std::array<Vec2, 5> out{};
    for (size_t i = 0; i < kLeftFingers.size(); ++i) out[i] = Mirrored(NailCentreInPicture(kLeftFingers[i]), right) / kHalf;
    return out;
}

SpritePtr FileCursor() {
    return Cached("file", {0.5f, 0.97f}, [] {
        Recipe r{90, 340, {}};
        r.steps.push_back(S::Rect(6, 4, 84, 336, 38, Shade(palette::kAccent, 0.7f)));
        r.steps.push_back(S::Rect(10, 8, 80, 332, 34, palette::kAccent));
        r.steps.push_back(S::Rect(20, 150, 70, 322, 24, {255, 190, 210, 255}));
        // The grit runs through three columns, x = 30, 45 and 60, while y climbs 11 each time from
        // 170 to 313, which keeps the dots inside the pad.
        for (int i = 0; i < 14; ++i) r.steps.push_back(S::Disc(30.f + (i % 3) * 15, 170.f + i * 11, 3, {255, 255, 255, 200}));
        r.steps.push_back(S::Rect(24, 30, 66, 120, 20, Shade(palette::kAccent, 0.85f)));
        return r;
    });
}

namespace {

// A tool held upright: a handle below, its working end at the top.
Recipe ToolRecipe(Rgba8 handle, const std::function<void(std::vector<PaintStep>&)>& tip) {
    Recipe r{60, 180, {}};
    r.steps.push_back(S::Rect(18, 4, 42, 120, 12, Shade(handle, 0.7f)));
    r.steps.push_back(S::Rect(21, 7, 39, 117, 9, handle));
    r.steps.push_back(S::Rect(24, 20, 29, 110, 3, {255, 255, 255, 120}));
    tip(r.steps);
    return r;
}

}  // namespace

// The pivot, 0.97 * 180 = 174.6, falls just under the bristles' point at y = 177; keep the two
// together if the shape changes.
SpritePtr BrushCursor() {
    return Cached("brush", {0.5f, 0.97f}, [] {
        return ToolRecipe(palette::kGameColors[6], [](std::vector<PaintStep>& s) {
            s.push_back(S::Rect(16, 112, 44, 134, 5, {200, 204, 220, 255}));
            s.push_back(S::Polygon({{18, 132}, {42, 132}, {36, 170}, {30, 177}, {24, 170}}, {255, 120, 170, 255}));
            s.push_back(S::Polygon({{24, 136}, {28, 136}, {28, 168}}, {255, 200, 220, 255}));
        });
    });
}

SpritePtr DecoratorCursor() {
    return Cached("decorator", {0.5f, 0.97f}, [] {
        return ToolRecipe(palette::kGameColors[4], [](std::vector<PaintStep>& s) {
            s.push_back(S::Polygon({{18, 118}, {42, 118}, {32, 168}, {28, 168}}, {200, 204, 220, 255}));
            s.push_back(S::Disc(30, 170, 8, palette::kAccent));
        });
    });
}

SpritePtr GlitterCursor() {
    return Cached("glitterWand", {0.5f, 0.82f}, [] {
        return ToolRecipe(palette::kGameColors[7], [](std::vector<PaintStep>& s) {
            std::vector<Vec2> star;
            // Ten points 36 degrees apart, starting straight up, alternate between radius 28 and
            // 12 and make five spikes. The star's centre at y = 148 matches the pivot, 0.82 * 180
            // = 147.6.
            for (int i = 0; i < 10; ++i) {
                const float a = 3.14159265f * (0.5f + i * 0.2f);
                const float rr = i % 2 == 0 ? 28.f : 12.f;
                star.push_back({30 + rr * std::cos(a), 148 + rr * std::sin(a)});
            }
            s.push_back(S::Polygon(star, palette::kSecondary));
            s.push_back(S::Disc(30, 148, 6, {255, 255, 255, 230}));
        });
    });
}

SpritePtr Dryer() {
    return Cached("dryer", {0.5f, 0.5f}, [] {
        Recipe r{420, 360, {}};
        auto& s = r.steps;
        const Rgba8 body = palette::kPrimary;
        // The order hides the joints: the body covers the handle's top, and the nozzle covers the
        // body's right side. A darker, slightly larger shape under each main part serves as its
        // outline.
        s.push_back(S::Rect(150, 10, 230, 180, 36, Shade(body, 0.7f)));  // handle
        s.push_back(S::Rect(158, 18, 222, 176, 30, Shade(body, 0.9f)));
        s.push_back(S::Rect(20, 170, 330, 330, 80, Shade(body, 0.75f)));  // body
        s.push_back(S::Rect(26, 176, 324, 324, 74, body));
        s.push_back(S::Rect(300, 200, 410, 300, 24, Shade(body, 0.75f)));  // nozzle
        s.push_back(S::Rect(306, 206, 404, 294, 20, {255, 255, 255, 255}));
        s.push_back(S::Disc(110, 250, 56, {255, 255, 255, 255}));
        s.push_back(S::Disc(110, 250, 40, palette::kSecondary));
        s.push_back(S::Disc(110, 250, 14, {255, 255, 255, 255}));
        s.push_back(S::Rect(60, 296, 240, 310, 7, {255, 255, 255, 130}));
        s.push_back(S::Disc(190, 80, 12, palette::kAccent));  // the switch
        return r;
    });
}

SpritePtr Wind() {
    return Cached("wind", {0.5f, 0.5f}, [] {
        Recipe r{900, 500, {}};
        for (int i = 0; i < 6; ++i) {
            // Rows are 80 apart and start alternately at x = 60 and 220, so the gusts look
            // staggered. The rightmost dot ends at 220 + 600 + 11 = 831, inside the 900 pixel
            // width.
            const float y = 50.f + i * 80;
            const float x = i % 2 == 0 ? 60.f : 220.f;
            r.steps.push_back(S::Rect(x, y, x + 560, y + 22, 11, {255, 255, 255, 190}));
            r.steps.push_back(S::Disc(x + 600, y + 11, 11, {255, 255, 255, 150}));
        }
        return r;
    });
}

SpritePtr Glow() {
    return Cached("glow", {0.5f, 0.5f}, [] {
        Recipe r{800, 800, {}};
        // The radii shrink from 400 to 85 in steps of 45. A point near the rim lies under one
        // faint disc and the centre under eight, which makes the light fade outwards without a
        // gradient.
        for (int i = 0; i < 8; ++i) r.steps.push_back(S::Disc(400, 400, 400.f - i * 45, {255, 255, 255, 28}));
        return r;
    });
}

SpritePtr Burst() {
    return Cached("burst", {0.5f, 0.5f}, [] {
        Recipe r{520, 520, {}};
        std::vector<Vec2> outer, inner;
        // Points every 15 degrees alternate between a long and a short radius, giving 12 spikes.
        // The inner star uses the same angles with 20 less radius, so the accent colour shows
        // around it as a border.
        for (int i = 0; i < 24; ++i) {
            const float a = 3.14159265f * i / 12;
            const float ro = i % 2 == 0 ? 258.f : 200.f;
            outer.push_back({260 + ro * std::cos(a), 260 + ro * std::sin(a)});
            inner.push_back({260 + (ro - 20) * std::cos(a), 260 + (ro - 20) * std::sin(a)});
        }
        r.steps.push_back(S::Polygon(outer, palette::kAccent));
        r.steps.push_back(S::Polygon(inner, palette::kSecondary));
        return r;
    });
}

SpritePtr VarnishBottle(Rgba8 colour, bool on) {
    // Both the colour and the chosen state change the pixels, so both go into the key.
    return Cached("varnish" + Hex(colour) + (on ? "On" : "Off"), {0.5f, 0.5f}, [colour, on] {
        Recipe r{150, 190, {}};
        auto& s = r.steps;
        if (on) {
            s.push_back(S::Rect(2, 2, 148, 188, 40, palette::kAccent));
            s.push_back(S::Rect(10, 10, 140, 180, 34, {255, 240, 246, 255}));
        }
        // The smaller inset makes the chosen bottle's body wider: x runs from 18 to 124 when on
        // and from 26 to 116 when off. Its height and the cap stay the same.
        const float inset = on ? 10.f : 18.f;
        s.push_back(S::Rect(inset + 8, 10, 142 - inset - 8, 120, 34, Shade(colour, 0.7f)));
        s.push_back(S::Rect(inset + 12, 14, 138 - inset - 12, 116, 30, colour));
        s.push_back(S::Rect(inset + 22, 30, inset + 34, 100, 6, Shade(colour, 1.4f)));
        s.push_back(S::Rect(52, 116, 98, 176, 12, kInk));  // the cap
        s.push_back(S::Rect(58, 126, 66, 170, 4, {255, 255, 255, 90}));
        return r;
    });
}

SpritePtr GlitterJar(Rgba8 colour, bool on) {
    return Cached("glitter" + Hex(colour) + (on ? "On" : "Off"), {0.5f, 0.5f}, [colour, on] {
        Recipe r{150, 170, {}};
        auto& s = r.steps;
        // Here the chosen state adds just the framed panel behind; the jar itself keeps its size.
        if (on) {
            s.push_back(S::Rect(2, 2, 148, 168, 40, palette::kAccent));
            s.push_back(S::Rect(10, 10, 140, 160, 34, {255, 240, 246, 255}));
        }
        s.push_back(S::Rect(20, 12, 130, 124, 28, {220, 230, 245, 255}));
        s.push_back(S::Rect(26, 18, 124, 110, 24, Shade(colour, 0.85f)));
        // The remainders scatter the dots in a fixed pattern, with no random source: i = 3 gives x
        // = 38 + 111 % 78 = 71 and y = 30 + 69 % 72 = 99. Offsets stay below 78 and 72, so the
        // dots do not leave the glitter area.
        for (int i = 0; i < 12; ++i)
            s.push_back(S::Disc(38.f + (i * 37) % 78, 30.f + (i * 23) % 72, 5, i % 2 ? Rgba8{255, 255, 255, 230} : Shade(colour, 1.5f)));
        s.push_back(S::Rect(30, 122, 120, 156, 10, palette::kSecondary));
        s.push_back(S::Rect(30, 136, 120, 142, 3, Shade(palette::kSecondary, 0.8f)));
        return r;
    });
}

SpritePtr GlitterStamp() {
    return Cached("glitterStamp", {0.5f, 0.5f}, [] {
        const Rgba8 colour{225, 225, 235, 255};
        Recipe r{64, 64, {}};
        const Vec2 dots[] = {{14, 18}, {40, 12}, {52, 36}, {30, 34}, {18, 50}, {46, 54}};
        for (size_t i = 0; i < std::size(dots); ++i)
            r.steps.push_back(S::Disc(dots[i].x, dots[i].y, i % 2 ? 5.f : 7.f, i % 3 ? colour : Rgba8{255, 255, 255, 255}));
        return r;
    });
}

SpritePtr StarStamp() {
    return Cached("starStamp", {0.5f, 0.5f}, [] {
        Recipe r{64, 64, {}};
        std::vector<Vec2> tips;
        // Starts at 90 degrees so that a spike points up, at (32, 61). Radius 29 around the centre
        // keeps the star inside the 64 pixel square.
        for (int i = 0; i < 10; ++i) {
            const float a = (90.f + 36.f * i) * kPi / 180.f;
            tips.push_back(Vec2(32, 32) + (i % 2 ? 12.f : 29.f) * Vec2(std::cos(a), std::sin(a)));
        }
        r.steps.push_back(S::Polygon(std::move(tips), {255, 255, 255, 255}));
        return r;
    });
}

SpritePtr HeartStamp() {
    return Cached("heartStamp", {0.5f, 0.5f}, [] {
        const Rgba8 white{255, 255, 255, 255};
        // Two discs form the lobes, and a triangle pointing down to (32, 5) closes the shape below
        // them.
        return Recipe{64, 64, {S::Disc(21, 40, 16, white), S::Disc(43, 40, 16, white), S::Polygon({{6, 34}, {58, 34}, {32, 5}}, white)}};
    });
}

SpritePtr Selector() {
    return Cached("selector", {0.5f, 0.5f}, [] {
        Recipe r{170, 170, {}};
        // The corner radius is half the side, 162 / 2 = 81 and 138 / 2 = 69, which turns both
        // frames into circles.
        r.steps.push_back(S::Frame(4, 4, 166, 166, 81, 14, palette::kAccent));
        r.steps.push_back(S::Frame(16, 16, 154, 154, 69, 5, {255, 255, 255, 255}));
        return r;
    });
}

SpritePtr NailStroke(int number) {
    return Cached("stroke" + std::to_string(number), {0.5f, 0.5f}, [number] {
        Recipe r{90, 120, {}};
        r.steps.push_back(S::Rect(14, 6, 76, 114, 30, {150, 150, 160, 255}));
        r.steps.push_back(S::Rect(18, 10, 72, 110, 26, {255, 255, 255, 255}));
        // A stroke of its thickness across the nail, so the five read as thin to full.
        const float half = 3.f + number * 9.f;
        // Number 1 gives half = 12, a stroke 14.4 wide and 24 high; number 5 gives 48, so 57.6 by
        // 96. From 6 on it would be wider than the 62 pixel nail shape behind it.
        r.steps.push_back(S::Rect(45 - half * 0.6f, 60 - half, 45 + half * 0.6f, 60 + half, half * 0.6f, {200, 200, 210, 255}));
        return r;
    });
}

namespace {

// Runs the same shape twice, enlarged in the edge colour and then at its own size in skin. The
// shape must add its growth to each part and draw them all per call, or seams show between the
// parts.
void HandOutline(std::vector<PaintStep>& s, const std::function<void(std::vector<PaintStep>&, float, Rgba8)>& shape) {
    shape(s, 6.f, kSkinEdge);
    shape(s, 0.f, kSkin);
}

}  // namespace

SpritePtr PointingHand(bool pressed) {
    return Cached(pressed ? "pointingPressed" : "pointing", {0.5f, 0.98f}, [pressed] {
        Recipe r{220, 280, {}};
        // The finger's round end reaches 24 above tipY. At rest that is 274, which meets the pivot
        // at 0.98 * 280 = 274.4; pressed, it stops 40 pixels lower.
        const float tipY = pressed ? 210.f : 250.f;
        HandOutline(r.steps, [tipY](std::vector<PaintStep>& s, float g, Rgba8 c) {
            s.push_back(S::Rect(40 - g, 10 - g, 190 + g, 150 + g, 60, c));          // fist
            Capsule(s, {110, 130}, {110, tipY}, 24 + g, c);                         // pointing finger
            Capsule(s, {52, 90}, {30, 140}, 22 + g, c);                             // thumb
        });
        r.steps.push_back(S::Rect(92, tipY - 20, 128, tipY + 16, 14, kNail));
        for (int i = 0; i < 3; ++i) r.steps.push_back(S::Ellipse(70.f + i * 40, 122, 14, 3, kSkinEdge));
        // The three press rings widen by 24 on each side, from 60..160 to 12..208, and reach 8
        // lower each time, all inside the picture.
        if (pressed)
            for (int i = 0; i < 3; ++i) r.steps.push_back(S::Frame(60.f - i * 24, 200.f - i * 8, 160.f + i * 24, 280.f, 40, 4, {255, 255, 255, 200}));
        return r;
    });
}

SpritePtr PinchHand(bool closed) {
    return Cached(closed ? "pinchClosed" : "pinchOpen", {0.5f, 0.5f}, [closed] {
        Recipe r{260, 280, {}};
        // Closed, the two tips are 50 pixels apart, about the sum of their 24 pixel radii, so they
        // seem to touch. Open, they are 170 apart.
        const Vec2 fingerTip = closed ? Vec2(150, 240) : Vec2(200, 250);
        const Vec2 thumbTip = closed ? Vec2(120, 200) : Vec2(50, 170);
        HandOutline(r.steps, [&](std::vector<PaintStep>& s, float g, Rgba8 c) {
            s.push_back(S::Rect(70 - g, 10 - g, 210 + g, 150 + g, 60, c));
            Capsule(s, {160, 130}, fingerTip, 24 + g, c);
            Capsule(s, {90, 100}, thumbTip, 24 + g, c);
        });
        r.steps.push_back(S::Disc(fingerTip.x, fingerTip.y, 12, kNail));
        r.steps.push_back(S::Disc(thumbTip.x, thumbTip.y, 12, kNail));
        return r;
    });
}

SpritePtr Dimmer() {
    // A single flat colour looks the same at any stretch, so a tiny texture is enough.
    return Cached("dimmer", {0.5f, 0.5f}, [] { return Recipe{8, 8, {S::Rect(0, 0, 8, 8, 0, {45, 42, 74, 150})}}; });
}

SpritePtr MusicNote(bool on) {
    return Cached(on ? "musicOn" : "musicOff", {0.5f, 0.5f}, [on] {
        Recipe r{100, 100, {}};
        const Rgba8 white = palette::kWhite;
        r.steps.push_back(S::Ellipse(32, 28, 15, 12, white));
        r.steps.push_back(S::Ellipse(70, 36, 15, 12, white));
        r.steps.push_back(S::Rect(40, 28, 47, 84, 2, white));
        r.steps.push_back(S::Rect(78, 36, 85, 92, 2, white));
        r.steps.push_back(S::Polygon({{40, 74}, {85, 82}, {85, 94}, {40, 86}}, white));
        // Painted last so that the bar crosses over the note.
        if (!on) r.steps.push_back(S::Polygon({{12, 20}, {20, 12}, {88, 80}, {80, 88}}, palette::kDanger));
        return r;
    });
}

}  // namespace pombo::nails::nails_pictures
