/*
 * Paints the level menu's story pages and level tiles from discs, ellipses, polygons and rounded
 * rectangles. StoryPicture and LevelTilePicture first bring the number into range, then ask the
 * shared cache for the picture under a key made from it, handing over DrawStory or DrawLevel to
 * paint it if needed. y grows upwards, and later shapes cover earlier ones, so the order of the
 * calls is part of each drawing.
 */
#include "reziziv/menu/tl_menu_pictures.h"

#include <string>

#include "engine/render/palette.h"
#include "engine/render/procedural.h"
#include "engine/render/shape_painter.h"

namespace pombo::reziziv {

using namespace vexa;

namespace {

constexpr Rgba8 kInk = palette::kTextDark;
constexpr Rgba8 kWhite = palette::kWhite;

// `apart` is the distance from the middle to each eye, half the gap between the two centres. The
// pupil sits 0.2 of the radius low and is 0.55 wide in radius, so it reaches 0.75 and stays inside
// the white.
void Eyes(ShapePainter& p, Vec2 at, float apart, float size) {
    for (float side : {-1.f, 1.f}) {
        p.Disc(at + Vec2(side * apart, 0), size, kWhite);
        p.Disc(at + Vec2(side * apart, -size * 0.2f), size * 0.55f, kInk);
    }
}

// The four monsters side by side, standing on y = `ground`, each about `h` tall.
void Toys(ShapePainter& p, float ground, float h, float x0, float step) {
    // Sizes are fractions of `h`, so the group scales as a whole. The tallest point is the bobble
    // on the clown's hat at 1.27 h, which is the headroom a caller needs above `ground`.
    const Rgba8 honey = Rgba8::FromHex(0xC98A4BFF), cream = Rgba8::FromHex(0xFFE9C4FF);
    // The bear: round ears, a muzzle.
    float x = x0;
    p.Disc({x, ground + h * 0.35f}, h * 0.32f, honey);
    p.Disc({x - h * 0.22f, ground + h * 0.92f}, h * 0.1f, honey);
    p.Disc({x + h * 0.22f, ground + h * 0.92f}, h * 0.1f, honey);
    p.Disc({x, ground + h * 0.75f}, h * 0.24f, honey);
    p.Disc({x, ground + h * 0.68f}, h * 0.09f, cream);
    p.Disc({x, ground + h * 0.71f}, h * 0.035f, kInk);
    Eyes(p, {x, ground + h * 0.8f}, h * 0.09f, h * 0.045f);
    // The raptor: a long snout and a tail.
    x += step;
    const Rgba8 green = palette::kGameColors[3];
    // The tail reaches 0.5 h to the left and the snout 0.42 h to the right, which makes this the
    // widest figure; `step` has to leave room for it.
    p.Polygon({{x - h * 0.5f, ground + h * 0.35f}, {x - h * 0.05f, ground + h * 0.45f}, {x - h * 0.05f, ground + h * 0.25f}}, green);
    p.Ellipse({x, ground + h * 0.35f}, {h * 0.22f, h * 0.18f}, green);
    p.RoundedRect({x - h * 0.12f, ground}, {x - h * 0.04f, ground + h * 0.25f}, 6, green);
    p.RoundedRect({x + h * 0.04f, ground}, {x + h * 0.12f, ground + h * 0.25f}, 6, green);
    p.RoundedRect({x + h * 0.05f, ground + h * 0.4f}, {x + h * 0.17f, ground + h * 0.75f}, 10, green);
    p.Ellipse({x + h * 0.22f, ground + h * 0.78f}, {h * 0.2f, h * 0.1f}, green);
    Eyes(p, {x + h * 0.22f, ground + h * 0.84f}, h * 0.06f, h * 0.035f);
    // The rex: big, purple, with yellow plates.
    x += step;
    const Rgba8 purple = palette::kGameColors[6], yellow = palette::kGameColors[2];
    // Three plates down the back, each 0.2 h below the last, with their tops at 0.8, 0.6 and 0.4
    // h.
    for (int i = 0; i < 3; ++i)
        p.Polygon({{x - h * 0.3f, ground + h * (0.8f - i * 0.2f)}, {x - h * 0.48f, ground + h * (0.72f - i * 0.2f)},
                   {x - h * 0.28f, ground + h * (0.62f - i * 0.2f)}},
                  yellow);
    p.Ellipse({x, ground + h * 0.45f}, {h * 0.3f, h * 0.42f}, purple);
    p.Ellipse({x + h * 0.05f, ground + h * 0.42f}, {h * 0.17f, h * 0.3f}, yellow);
    p.Ellipse({x + h * 0.1f, ground + h * 0.98f}, {h * 0.3f, h * 0.2f}, purple);
    // Four teeth pointing down, 0.1 h apart, from -0.08 h to 0.32 h. They come after the head,
    // which would otherwise hide them.
    for (int i = 0; i < 4; ++i)
        p.Polygon({{x - h * 0.08f + i * h * 0.1f, ground + h * 0.86f}, {x - h * 0.03f + i * h * 0.1f, ground + h * 0.78f},
                   {x + h * 0.02f + i * h * 0.1f, ground + h * 0.86f}},
                  kWhite);
    Eyes(p, {x + h * 0.12f, ground + h * 1.05f}, h * 0.1f, h * 0.05f);
    // Jijo: a clown with a pointed hat and a bomb held high.
    x += step;
    const Rgba8 orange = palette::kGameColors[1], pink = palette::kGameColors[7], skin = Rgba8::FromHex(0xFFD9B3FF);
    p.Disc({x, ground + h * 0.3f}, h * 0.28f, palette::kGameColors[0]);
    p.Ellipse({x, ground + h * 0.58f}, {h * 0.24f, h * 0.06f}, kWhite);
    // The hair goes on before the face: each tuft spans 0.08 h to 0.26 h from the middle, and the
    // face then covers it up to 0.17 h.
    p.Disc({x - h * 0.17f, ground + h * 0.76f}, h * 0.09f, pink);
    p.Disc({x + h * 0.17f, ground + h * 0.76f}, h * 0.09f, pink);
    p.Disc({x, ground + h * 0.76f}, h * 0.17f, skin);
    p.Polygon({{x - h * 0.14f, ground + h * 0.88f}, {x + h * 0.14f, ground + h * 0.88f}, {x + h * 0.02f, ground + h * 1.2f}}, purple);
    p.Disc({x + h * 0.02f, ground + h * 1.22f}, h * 0.05f, yellow);
    p.Disc({x, ground + h * 0.73f}, h * 0.045f, orange);
    Eyes(p, {x, ground + h * 0.8f}, h * 0.06f, h * 0.03f);
    p.RoundedRect({x + h * 0.22f, ground + h * 0.4f}, {x + h * 0.3f, ground + h * 0.85f}, 8, yellow);
    // The bomb's lower edge, at 0.84 h, dips just below the top of the arm at 0.85 h, so the two
    // touch.
    p.Disc({x + h * 0.26f, ground + h * 0.95f}, h * 0.11f, kInk);
    p.Disc({x + h * 0.3f, ground + h * 1.1f}, h * 0.03f, yellow);
}

// A toy paint gun, pointing right, at `at` (the grip's foot).
void PaintGun(ShapePainter& p, Vec2 at, float s, Rgba8 body, Rgba8 grip) {
    // `at` is the grip's lower left corner. The body starts at 0.5 s while the grip ends at 0.6 s,
    // and this overlap joins them; the disc on top overlaps the body in the same way.
    p.RoundedRect(at, at + Vec2(s * 0.3f, s * 0.6f), s * 0.08f, grip);
    p.RoundedRect(at + Vec2(-s * 0.1f, s * 0.5f), at + Vec2(s * 1.0f, s * 0.85f), s * 0.12f, body);
    p.Disc(at + Vec2(s * 0.25f, s * 0.98f), s * 0.16f, palette::kGameColors[7]);
}

TexturePtr DrawStory(int page) {
    ShapePainter p(kStoryPictureWidth, kStoryPictureHeight);
    const float w = kStoryPictureWidth, h = kStoryPictureHeight;
    p.RoundedRect({0, 0}, {w, h}, 60, page == 0 ? Rgba8::FromHex(0x9ED8FFFF) : Rgba8::FromHex(0xFFE27AFF));
    p.RoundedRect({0, 0}, {w, h * 0.3f}, 60, Rgba8::FromHex(0xC98A4BFF));  // the floor
    // A square-cornered strip over the floor's upper part fills in its rounded top corners, while
    // the bottom ones stay round to follow the card.
    p.RoundedRect({0, h * 0.2f}, {w, h * 0.3f}, 0, Rgba8::FromHex(0xC98A4BFF));
    if (page == 0) {
        for (int i = 0; i < 6; ++i)  // sparkles of waking toys
            p.Disc({120.f + i * 190.f, h * 0.86f - (i % 2) * 40.f}, 12, kWhite);
        // Figures stand at x = 200, 470, 740 and 1010. Their ground, 0.2 of the height, lies below
        // the floor's upper edge at 0.3, so they stand on the floor and not on its rim.
        Toys(p, h * 0.2f, 240, 200, 270);
    } else {
        // Smaller and closer together, at x = 560 to 1070, to leave the left side to the gun and
        // its paint.
        Toys(p, h * 0.2f, 200, 560, 170);
        PaintGun(p, {120, h * 0.22f}, 150, palette::kGameColors[5], palette::kGameColors[1]);
        const Rgba8 paints[] = {palette::kGameColors[0], palette::kGameColors[2], palette::kGameColors[3], palette::kGameColors[6]};
        // The gun's muzzle ends at x = 120 + 150 = 270. The blobs follow at 300, 360, 420 and 480,
        // shrinking from radius 22 to 16, so the last ends at 496, level with the left edge of the
        // bear's body.
        for (int i = 0; i < 4; ++i)  // blobs of paint flying at the toys
            p.Disc({300.f + i * 60.f, h * 0.55f + (i % 2) * 30.f}, 22.f - i * 2.f, paints[i]);
    }
    return p.Finish("StoryPicture" + std::to_string(page));
}

TexturePtr DrawLevel(int level) {
    const float s = kLevelPictureSize;
    ShapePainter p(kLevelPictureSize, kLevelPictureSize);
    struct Room {
        Rgba8 wall, floor, thing, other;
    };
    const Room rooms[3] = {
        {Rgba8::FromHex(0x9ED8FFFF), Rgba8::FromHex(0xC98A4BFF), palette::kGameColors[0], palette::kGameColors[2]},
        {Rgba8::FromHex(0xFFE27AFF), Rgba8::FromHex(0x9BE39BFF), palette::kGameColors[6], palette::kGameColors[4]},
        {Rgba8::FromHex(0x5B4B9AFF), Rgba8::FromHex(0x3D5A99FF), palette::kGameColors[0], palette::kGameColors[5]},
    };
    // Levels count from 1 and the array from 0; a level outside 1 to 3 gets the first room.
    const Room& r = rooms[(level >= 1 && level <= 3 ? level : 1) - 1];
    p.RoundedRect({0, 0}, {s, s}, 40, r.wall);
    p.RoundedRect({0, 0}, {s, s * 0.35f}, 40, r.floor);
    // Squares off the floor's top corners, as in the story pages.
    p.RoundedRect({0, s * 0.25f}, {s, s * 0.35f}, 0, r.floor);
    if (level == 2) {  // a tower of blocks
        // Each block starts at the height where the one below ends, 0.5 and then 0.69, and is
        // narrower than it.
        p.RoundedRect({s * 0.3f, s * 0.25f}, {s * 0.55f, s * 0.5f}, 8, r.thing);
        p.RoundedRect({s * 0.33f, s * 0.5f}, {s * 0.52f, s * 0.69f}, 8, r.other);
        p.RoundedRect({s * 0.36f, s * 0.69f}, {s * 0.5f, s * 0.83f}, 8, palette::kGameColors[3]);
    } else if (level == 3) {  // a rocket under the stars
        for (int i = 0; i < 5; ++i) p.Disc({s * (0.15f + i * 0.17f), s * (0.8f + (i % 2) * 0.08f)}, 7, palette::kGameColors[2]);
        p.RoundedRect({s * 0.42f, s * 0.3f}, {s * 0.58f, s * 0.65f}, 10, kWhite);
        p.Polygon({{s * 0.42f, s * 0.65f}, {s * 0.58f, s * 0.65f}, {s * 0.5f, s * 0.8f}}, r.thing);
        p.Disc({s * 0.5f, s * 0.52f}, s * 0.04f, palette::kGameColors[4]);
    } else {  // a bed with its pillow and a window
        p.RoundedRect({s * 0.6f, s * 0.6f}, {s * 0.85f, s * 0.82f}, 8, kWhite);
        // The pane is inset by 0.02 of the tile on each side, which leaves 6 pixels of the white
        // rectangle as the window frame.
        p.RoundedRect({s * 0.62f, s * 0.62f}, {s * 0.83f, s * 0.8f}, 6, Rgba8::FromHex(0x6EC6FFFF));
        p.RoundedRect({s * 0.12f, s * 0.25f}, {s * 0.62f, s * 0.45f}, 12, r.thing);
        // The pillow's lower edge, at 0.43, sinks slightly into the bed, whose top is at 0.45.
        p.Ellipse({s * 0.22f, s * 0.48f}, {s * 0.09f, s * 0.05f}, r.other);
    }
    return p.Finish("LevelTile" + std::to_string(level));
}

}  // namespace

TexturePtr StoryPicture(int page) {
    // Page 1 is the paint page and any other number gives page 0. Doing this before the key is
    // built lets StoryPicture(7) share the entry "reziziv/story0" instead of adding a duplicate.
    const int i = page == 1 ? 1 : 0;
    return ProceduralCache::Shared().GetOrDraw("reziziv/story" + std::to_string(i), [i] { return DrawStory(i); });
}

TexturePtr LevelTilePicture(int level) {
    // Out-of-range levels share level 1's cache entry, so LevelTilePicture(9) asks for
    // "reziziv/level1".
    const int i = level >= 1 && level <= 3 ? level : 1;
    return ProceduralCache::Shared().GetOrDraw("reziziv/level" + std::to_string(i), [i] { return DrawLevel(i); });
}

}  // namespace pombo::reziziv
