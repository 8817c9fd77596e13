/*
 * Paints the workshop's sprites in code. A public function gives a key and a drawing; Cached looks
 * the texture up under that key in the shared ProceduralCache, has it drawn if it is missing and
 * wraps it in a sprite with the wanted pivot. Many drawings are Recipes, lists of steps that Paint
 * runs in order, so later shapes cover earlier ones; stars, the blob, rings and the gradient come
 * from the engine's shape types. In a Recipe y grows upwards: the bottle's nozzle points down and
 * its tip is at y = 3.
 */
#include "rezazavezaz/common/workshop_pictures.h"

#include <string>
#include <vector>

#include "engine/render/palette.h"
#include "engine/render/procedural.h"
#include "engine/render/shape_painter.h"

namespace pombo::workshop_pictures {

using namespace vexa;
using S = PaintStep;

namespace {

constexpr Rgba8 kGlass{214, 234, 250, 110};
constexpr Rgba8 kGlassRim{128, 164, 204, 235};
constexpr Rgba8 kMetal{176, 186, 204, 255};
constexpr Rgba8 kWood{150, 104, 70, 255};

// A picture as a table of shapes, painted in order.
struct Recipe {
    int width = 1;
    int height = 1;
    std::vector<PaintStep> steps;
};

TexturePtr Paint(const Recipe& recipe, const std::string& name) {
    ShapePainter painter(recipe.width, recipe.height);
    painter.Paint(recipe.steps);
    return painter.Finish(name);
}

// The key has to carry everything the drawing depends on, because a texture already stored under
// it is returned as it is. Only the texture is cached here; the sprite and its pivot are set up on
// each call.
SpritePtr Cached(const std::string& key, float pivotX, float pivotY, const std::function<TexturePtr()>& draw) {
    TexturePtr texture = ProceduralCache::Shared().GetOrDraw("workshop:" + key, draw);
    auto sprite = Sprite::FromTexture(texture, key, kPixelsPerUnit);
    sprite->pivot = {pivotX, pivotY};
    return sprite;
}

// The two overloads are told apart by what the callable returns: a TexturePtr comes here, a Recipe
// goes to the one below.
SpritePtr Centered(const std::string& key, const std::function<TexturePtr()>& draw) { return Cached(key, 0.5f, 0.5f, draw); }

// The recipe is only read the first time the picture is drawn.
SpritePtr Centered(const std::string& key, const std::function<Recipe()>& recipe) {
    return Centered(key, std::function<TexturePtr()>([key, recipe] { return Paint(recipe(), key); }));
}

// A star picture of `points` points, `size` pixels across.
SpritePtr Star(const std::string& key, int size, int points, float innerRatio, Rgba8 fill) {
    // Size, points, ratio and fill are not part of the key, so each different star needs a key of
    // its own.
    return Centered(key, [size, points, innerRatio, fill] {
        StarShape star;
        star.size = size;
        star.points = points;
        star.innerRatio = innerRatio;
        star.fill = fill;
        return star.Draw();
    });
}

// Squeezing pulls both sides in by 8 px and lowers the top by 6: the rim spans x 8 to 92 at rest
// and 16 to 84 when squeezed. The picture size, cap and nozzle stay the same, so swapping the two
// sprites leaves the nozzle tip where it was.
Recipe BottleRecipe(Rgba8 paint, bool squeezed) {
    const float inset = squeezed ? 8.f : 0.f;
    const float top = squeezed ? 160.f : 166.f;
    Recipe r{100, 170, {
        // Body with a darker rim, a label and a drop of its paint on it.
        S::Rect(8 + inset, 48, 92 - inset, top + 3, 24, Shade(paint, 0.7f)),
        S::Rect(12 + inset, 52, 88 - inset, top, 21, paint),
        S::Rect(18 + inset, 60, 30 + inset, top - 14, 6, Shade(paint, 1.35f)),
        S::Rect(26 + inset * 0.5f, 84, 74 - inset * 0.5f, 128, 10, {255, 255, 255, 235}),
        S::Disc(50, 106, 13, paint),
        S::Polygon({{50, 126}, {41, 108}, {59, 108}}, paint),
    }};
    if (squeezed) {
        // Dents where the fingers press.
        r.steps.push_back(S::Ellipse(14 + inset, 120, 7, 16, Shade(paint, 0.8f)));
        r.steps.push_back(S::Ellipse(86 - inset, 120, 7, 16, Shade(paint, 0.8f)));
    }
    // Cap and nozzle.
    r.steps.push_back(S::Rect(30, 26, 70, 54, 8, palette::kTextDark));
    r.steps.push_back(S::Polygon({{41, 28}, {59, 28}, {54, 3}, {46, 3}}, palette::kTextDark));
    return r;
}

// The funnel comes first so that the casing, which reaches y = 450, hides the funnel's lowest 10
// px. The window is an opaque pale panel and not a hole, so a marker has to be drawn in front of
// the machine to be seen in it.
Recipe MachineRecipe() {
    const Rgba8 body = palette::kPrimary;
    const Rgba8 dark = Shade(palette::kTextDark, 1.2f);
    Recipe r{440, 520, {
        S::Rect(150, 440, 290, 520, 20, Shade(body, 0.7f)),  // the funnel on top
        S::Rect(160, 446, 280, 514, 16, Shade(body, 1.2f)),
        S::Rect(0, 0, 440, 450, 48, Shade(body, 0.7f)),
        S::Rect(8, 8, 432, 442, 42, body),
        // The window the marker stands in.
        S::Rect(100, 40, 340, 410, 30, Shade(palette::kTextDark, 1.1f)),
        S::Rect(108, 48, 332, 402, 26, {236, 246, 255, 255}),
    }};
    // Lights and knobs.
    for (int i = 0; i < 3; ++i) {
        // Rows sit at y = 330, 250 and 170. The left knobs take game colours 0, 2 and 4 and the
        // right ones 1, 3 and 5, so the palette needs at least six entries.
        const float y = 330 - 80.f * i;
        r.steps.push_back(S::Disc(50, y, 22, dark));
        r.steps.push_back(S::Disc(50, y, 16, palette::kGameColors[static_cast<size_t>(i * 2)]));
        r.steps.push_back(S::Disc(390, y, 22, dark));
        r.steps.push_back(S::Disc(390, y, 16, palette::kGameColors[static_cast<size_t>(i * 2 + 1)]));
    }
    r.steps.push_back(S::Rect(30, 16, 410, 30, 6, palette::kSecondary));
    return r;
}

}  // namespace

SpritePtr Bottle(Rgba8 paint, bool squeezed) {
    // Both the paint and the squeezed state go into the key, as each pair is a picture of its own.
    const std::string key = "bottle:" + ToHex(paint) + (squeezed ? ":squeezed" : "");
    return Centered(key, std::function<Recipe()>([paint, squeezed] { return BottleRecipe(paint, squeezed); }));
}

SpritePtr RackBar() {
    return Centered("rackBar", [] {
        // The dark board shows 6 px below the lighter one but only 3 px elsewhere, which reads as
        // a shaded underside.
        return Recipe{360, 30, {S::Rect(0, 0, 360, 30, 12, Shade(kWood, 0.75f)), S::Rect(3, 6, 357, 27, 10, kWood)}};
    });
}

SpritePtr TubeGlass() {
    return Centered("tubeGlass", [] {
        // The cut empties the inside of the rim before the see-through glass goes in; without it
        // the glass would only tint a solid rim-coloured block. The lip goes on last, over the
        // upper ends of the walls.
        return Recipe{120, 300, {
            S::Rect(4, 2, 116, 300, 50, kGlassRim),
            S::Cut(11, 9, 109, 300, 44, 0.f),
            S::Rect(11, 9, 109, 300, 44, kGlass),
            S::Rect(0, 288, 120, 300, 5, kGlassRim),
        }};
    });
}

SpritePtr TubeShine() {
    return Centered("tubeShine", [] { return Recipe{16, 260, {S::Rect(2, 0, 14, 260, 6, {255, 255, 255, 120})}}; });
}

SpritePtr TubeStand() {
    return Centered("tubeStand", [] {
        return Recipe{170, 40, {S::Rect(0, 0, 170, 40, 14, Shade(kWood, 0.7f)), S::Rect(4, 6, 166, 36, 12, kWood)}};
    });
}

SpritePtr UnitBlock() {
    // At 100 px the block is exactly one unit, so an object's scale is also the column's size in
    // units. White lets the tint show as its own colour.
    return Centered("unitBlock", [] { return Recipe{100, 100, {S::Rect(0, 0, 100, 100, 18, palette::kWhite)}}; });
}

SpritePtr Drop() {
    return Centered("drop", [] {
        // The triangle's base at y = 21 is 29 px wide, a little less than the disc at that height
        // (about 31 px), so its corners stay inside the disc and the outline has no steps.
        return Recipe{36, 50, {
            S::Disc(18, 17, 16, palette::kWhite),
            S::Polygon({{18, 50}, {3.5f, 21}, {32.5f, 21}}, palette::kWhite),
            S::Ellipse(12, 20, 4, 6, {255, 255, 255, 255}),
        }};
    });
}

SpritePtr Splash() { return Star("splash", 90, 8, 0.55f, palette::kWhite); }

SpritePtr Glow() {
    return Centered("glow", [] {
        BlobShape blob;
        blob.diameter = 200;
        blob.softness = 0.85f;
        blob.color = palette::kWhite;
        return blob.Draw();
    });
}

SpritePtr Burst() { return Star("burst", 300, 12, 0.62f, palette::kWhite); }

SpritePtr Ring(float diameter) {
    // The fraction of a pixel is dropped and the key uses the whole number, so diameters that come
    // to the same pixel count share one texture.
    const int px = static_cast<int>(diameter * kPixelsPerUnit);
    return Centered("ring:" + std::to_string(px), [px] {
        RingShape ring;
        ring.diameter = px;
        ring.thickness = 12;
        ring.color = palette::kSecondary;
        return ring.Draw();
    });
}

SpritePtr ArrowDown() {
    return Centered("arrowDown", [] {
        // Both rim shapes are painted before either accent shape; finishing the shaft first would
        // leave a rim line across the joint with the head.
        const Rgba8 rim = Shade(palette::kAccent, 0.8f);
        return Recipe{70, 80, {
            S::Rect(22, 34, 48, 80, 8, rim),
            S::Polygon({{35, 0}, {0, 40}, {70, 40}}, rim),
            S::Rect(25, 37, 45, 77, 6, palette::kAccent),
            S::Polygon({{35, 6}, {6, 38}, {64, 38}}, palette::kAccent),
        }};
    });
}

SpritePtr FillTubeGlass() {
    return Centered("fillTubeGlass", [] {
        // Cut and refilled like the mixing tube. The dark collar starts at y = 214, 10 px below
        // the end of the walls at 224, so it covers their cut ends.
        return Recipe{50, 240, {
            S::Rect(2, 0, 48, 224, 22, kGlassRim),
            S::Cut(7, 5, 43, 224, 18, 0.f),
            S::Rect(7, 5, 43, 224, 18, kGlass),
            S::Rect(0, 214, 50, 240, 8, palette::kTextDark),
            S::Rect(10, 40, 15, 200, 3, {255, 255, 255, 150}),
        }};
    });
}

// Goes to Cached directly because the pivot is off centre: 1 - 41/340 is about 0.88, or y = 299 of
// 340, at the upper end of the grip pads. Turning or placing the sprite therefore works from the
// grip.
SpritePtr Tweezers() {
    // Pivot at the grip: 0.41 below the top of a 3.4 high picture.
    return Cached("tweezers", 0.5f, 1.f - 41.f / 340.f, [] {
        const Rgba8 edge = Shade(kMetal, 0.7f);
        return Paint(Recipe{80, 340, {
                         // Two arms from the joint at the top, apart at the middle, meeting again at the tips.
                         S::Polygon({{32, 336}, {48, 336}, {22, 150}, {6, 150}}, edge),
                         S::Polygon({{32, 336}, {48, 336}, {74, 150}, {58, 150}}, edge),
                         S::Polygon({{6, 150}, {22, 150}, {38, 2}, {30, 2}}, edge),
                         S::Polygon({{58, 150}, {74, 150}, {50, 2}, {42, 2}}, edge),
                         S::Polygon({{34, 333}, {46, 333}, {20, 152}, {9, 152}}, kMetal),
                         S::Polygon({{34, 333}, {46, 333}, {71, 152}, {60, 152}}, kMetal),
                         S::Polygon({{9, 148}, {20, 148}, {37, 5}, {32, 5}}, kMetal),
                         S::Polygon({{60, 148}, {71, 148}, {48, 5}, {43, 5}}, kMetal),
                         S::Rect(24, 318, 56, 340, 10, edge),
                         // Grip pads where the finger holds them.
                         S::Rect(12, 230, 30, 300, 8, palette::kPrimary),
                         S::Rect(50, 230, 68, 300, 8, palette::kPrimary),
                     }},
                     "tweezers");
    });
}

SpritePtr MarkerBody() {
    return Centered("markerBody", [] {
        const Rgba8 rim = Shade(palette::kTextDark, 1.2f);
        // The cut must follow the rim and the pale body, since it opens the window through both. A
        // shape added later across x 30 to 60 and y 40 to 200 would close it again.
        return Recipe{90, 280, {
            S::Rect(0, 0, 90, 250, 28, rim),
            S::Rect(5, 5, 85, 245, 24, {245, 245, 250, 255}),
            // The window the ink shows through.
            S::Rect(26, 36, 64, 204, 14, rim),
            S::Cut(30, 40, 60, 200, 12, 0.15f),
            S::Rect(14, 212, 76, 226, 6, palette::kAccent),
            // The open top the tube slides into.
            S::Rect(22, 240, 68, 280, 10, rim),
            S::Rect(28, 244, 62, 280, 8, {255, 255, 255, 60}),
        }};
    });
}

SpritePtr Backdrop() {
    return Centered("machineBackdrop", [] {
        GradientShape g;
        g.width = 64;
        g.height = 128;
        g.from = Shade(palette::kPrimary, 1.55f);
        g.to = palette::kBackground;
        TexturePtr t = g.Draw();
        return t;
    });
}

// MachineRecipe is a plain function, so the wrapper spells out which Centered overload is meant.
SpritePtr Machine() { return Centered("machine", std::function<Recipe()>(MachineRecipe)); }

SpritePtr Spark() { return Star("spark", 60, 4, 0.3f, palette::kSecondary); }

SpritePtr Shelf() {
    return Centered("shelf", [] {
        // Square corners let the table run flat to the picture's edges; the second rectangle is a
        // 16 px band along its top.
        return Recipe{640, 120, {
            S::Rect(0, 0, 640, 120, 0, Shade(palette::kSecondary, 1.45f)),
            S::Rect(0, 104, 640, 120, 0, Shade(palette::kSecondary, 1.15f)),
        }};
    });
}

}  // namespace pombo::workshop_pictures
