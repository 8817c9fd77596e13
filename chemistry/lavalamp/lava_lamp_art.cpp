/*
 * Paints the lamp scene's sprites from simple shapes, in pixel coordinates with y pointing up.
 * Nearly all of the functions hand CachedPicture a key and a painter lambda; where the colour
 * varies it is part of the key, so different colours don't share a picture. Later shapes cover
 * earlier ones, which makes the order of calls inside a lambda part of the drawing.
 */
#include "chemistry/lavalamp/lava_lamp_art.h"

#include <algorithm>

#include "chemistry/common/chemistry_art.h"
#include "engine/render/palette.h"
#include "engine/render/procedural.h"

namespace pombo::lavalamp {

using chemistry::CachedPicture;
using vexa::ShapePainter;
using vexa::Rgba8;

namespace {
// Channels are clamped first because casting a float outside the byte range is undefined. Adding
// 0.5 rounds to the nearest value: 0.85 gives 216.75, then 217.25, which is cut to 217.
Rgba8 Bytes(vexa::Color c) {
    auto b = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}
}  // namespace

vexa::TexturePtr TablePicture() {
    return CachedPicture("lavalamp/table", [] {
        ShapePainter p(1200, 440);
        p.RoundedRect({0, 0}, {1200, 400}, 0, Rgba8::FromHex(0xB97A4FFF));
        p.RoundedRect({0, 380}, {1200, 440}, 18, Rgba8::FromHex(0xD9965FFF));
        // Bars 140 pixels wide at a pitch of 200: the first spans 40..180 and the last 1040..1180,
        // still inside the 1200-pixel picture.
        for (int i = 0; i < 6; ++i) p.RoundedRect({40.f + i * 200.f, 120}, {180.f + i * 200.f, 128}, 4, Rgba8::FromHex(0xA0683FFF));
        return p.Finish("Table");
    });
}

vexa::TexturePtr LampGlassPicture() {
    return CachedPicture("lavalamp/glass", [] {
        ShapePainter p(360, 960);
        // Only an outline and two translucent streaks are painted; the rest of the interior is
        // left empty so that what lies behind the glass stays visible.
        p.RoundedFrame({10, 10}, {350, 950}, 60, 10, Rgba8::FromHex(0xFFFFFFE0));
        p.RoundedRect({48, 120}, {72, 820}, 12, Rgba8::FromHex(0xFFFFFF55));
        p.RoundedRect({88, 700}, {100, 800}, 6, Rgba8::FromHex(0xFFFFFF40));
        return p.Finish("LampGlass");
    });
}

vexa::TexturePtr LampBasePicture() {
    return CachedPicture("lavalamp/base", [] {
        ShapePainter p(460, 120);
        // Tapers upwards from 460 pixels to 340 (60..400), the outer width of the glass frame.
        p.Polygon({{0, 0}, {460, 0}, {400, 120}, {60, 120}}, Rgba8::FromHex(0x6C3FB5FF));
        p.RoundedRect({40, 44}, {420, 60}, 8, Rgba8::FromHex(0x9B5DE5FF));
        return p.Finish("LampBase");
    });
}

vexa::TexturePtr LampCapPicture() {
    return CachedPicture("lavalamp/cap", [] {
        ShapePainter p(400, 160);
        // The lower edge is 360 pixels wide, the same as the whole glass picture, and narrows to
        // 200 at the top.
        p.Polygon({{20, 0}, {380, 0}, {300, 140}, {100, 140}}, Rgba8::FromHex(0x6C3FB5FF));
        p.RoundedRect({90, 130}, {310, 160}, 14, Rgba8::FromHex(0x9B5DE5FF));
        return p.Finish("LampCap");
    });
}

vexa::TexturePtr WaterLevelPicture() {
    return CachedPicture("lavalamp/water", [] {
        // At 100 pixels per unit this is the lamp's inside, 3.2 by 9 units. The level is the
        // sprite's top edge, so the size has to follow kLampHalfWidth and kLampHeight.
        ShapePainter p(320, 900);
        p.RoundedRect({0, 0}, {320, 900}, 0, Rgba8::FromHex(0xE8F6FFE6));
        p.RoundedRect({0, 880}, {320, 900}, 0, Rgba8::FromHex(0xFFFFFFFF));
        return p.Finish("WaterLevel");
    });
}

vexa::TexturePtr OilLevelPicture() {
    return CachedPicture("lavalamp/oil", [] {
        ShapePainter p(320, 900);
        // The same value as kOil, which fills the background of the lava picture; keep the two
        // equal so the oil looks alike in both.
        p.RoundedRect({0, 0}, {320, 900}, 0, Rgba8::FromHex(0xFFD36EC8));
        p.RoundedRect({0, 884}, {320, 900}, 0, Rgba8::FromHex(0xFFE9A8FF));
        return p.Finish("OilLevel");
    });
}

vexa::TexturePtr PotPicture(vexa::Color liquid) {
    // Alpha is forced to 1 before the key is made, so colours that differ only in alpha share one
    // opaque picture.
    Rgba8 c = Bytes(liquid.WithAlpha(1.f));
    return CachedPicture("lavalamp/pot/" + vexa::ToHex(c), [c] {
        ShapePainter p(150, 150);
        p.RoundedRect({18, 6}, {132, 118}, 26, Rgba8::FromHex(0xFFFFFF88));
        p.RoundedRect({26, 12}, {124, 80}, 20, c);
        p.Disc({52, 56}, 9, Rgba8::FromHex(0xFFFFFF90));
        // Drawn after the liquid and its highlight so that neither hides the outline; the dark lid
        // then covers the outline's top edge.
        p.RoundedFrame({18, 6}, {132, 118}, 26, 5, Rgba8::FromHex(0xFFFFFFFF));
        p.RoundedRect({10, 112}, {140, 140}, 10, Rgba8::FromHex(0x2D2A4AFF));
        return p.Finish("Pot");
    });
}

vexa::TexturePtr TabletPicture() {
    return CachedPicture("lavalamp/tablet", [] {
        ShapePainter p(80, 80);
        p.Disc({40, 40}, 36, Rgba8::FromHex(0xF4F4F4FF));
        // Six pixels smaller in radius than the disc below, which leaves a greyish rim around the
        // tablet.
        p.Disc({40, 40}, 30, Rgba8::FromHex(0xFFFFFFFF));
        p.RoundedRect({14, 37}, {66, 43}, 3, Rgba8::FromHex(0xD6D6E6FF));
        p.Disc({28, 56}, 4, Rgba8::FromHex(0xBFE6FFFF));
        p.Disc({54, 24}, 3, Rgba8::FromHex(0xBFE6FFFF));
        return p.Finish("Tablet");
    });
}

vexa::TexturePtr DropPicture(Rgba8 color) {
    return CachedPicture("lavalamp/drop/" + vexa::ToHex(color), [color] {
        ShapePainter p(60, 84);
        p.Disc({30, 28}, 24, color);
        // The triangle's base lies inside the disc: at y 36 the disc reaches about 22.6 pixels to
        // each side of x 30 and the base only 21, so the two join without a step or gap.
        p.Polygon({{9, 36}, {51, 36}, {30, 82}}, color);
        p.Disc({22, 32}, 6, Rgba8::FromHex(0xFFFFFFA0));
        return p.Finish("Drop");
    });
}

vexa::TexturePtr KidBodyPicture() {
    return CachedPicture("lavalamp/kid/body", [] {
        ShapePainter p(240, 220);
        p.RoundedRect({40, 0}, {200, 200}, 60, Rgba8::FromHex(0xFFFFFFFF));   // lab coat
        p.RoundedRect({108, 0}, {132, 190}, 8, Rgba8::FromHex(0xE0E4F0FF));
        p.RoundedRect({0, 90}, {56, 130}, 20, Rgba8::FromHex(0xFFFFFFFF));    // arms
        p.RoundedRect({184, 90}, {240, 130}, 20, Rgba8::FromHex(0xFFFFFFFF));
        p.Disc({16, 110}, 20, Rgba8::FromHex(0xF6C29AFF));
        p.Disc({224, 110}, 20, Rgba8::FromHex(0xF6C29AFF));
        // The outline comes last, otherwise the coat and the arms would paint over it.
        p.RoundedFrame({40, 0}, {200, 200}, 60, 5, Rgba8::FromHex(0x3FA9F5FF));
        return p.Finish("KidBody");
    });
}

vexa::TexturePtr KidHeadPicture() {
    return CachedPicture("lavalamp/kid/head", [] {
        ShapePainter p(220, 220);
        p.Disc({110, 104}, 92, Rgba8::FromHex(0xF6C29AFF));
        p.Ellipse({110, 176}, {96, 44}, Rgba8::FromHex(0x4A2C1EFF));         // hair
        p.RoundedRect({24, 104}, {196, 140}, 18, Rgba8::FromHex(0x3FD0E0FF)); // goggles strap
        p.Disc({76, 122}, 30, Rgba8::FromHex(0x3FD0E0FF));
        p.Disc({144, 122}, 30, Rgba8::FromHex(0x3FD0E0FF));
        // White discs of radius 22 on discs of radius 30 leave an 8-pixel goggle rim.
        p.Disc({76, 122}, 22, Rgba8::FromHex(0xFFFFFFFF));
        p.Disc({144, 122}, 22, Rgba8::FromHex(0xFFFFFFFF));
        p.Disc({80, 118}, 10, Rgba8::FromHex(0x2D2A4AFF));
        p.Disc({148, 118}, 10, Rgba8::FromHex(0x2D2A4AFF));
        p.Ellipse({110, 60}, {34, 20}, Rgba8::FromHex(0xC2405AFF));          // smile
        // Skin colour laid over the red ellipse turns it into a smile. On the centre line red
        // covers y 40..80 and skin 54..82, leaving a 14-pixel crescent at the bottom, so this must
        // follow the red one.
        p.Ellipse({110, 68}, {36, 14}, Rgba8::FromHex(0xF6C29AFF));
        p.Disc({50, 70}, 12, Rgba8::FromHex(0xFF9AA8C0));
        p.Disc({170, 70}, 12, Rgba8::FromHex(0xFF9AA8C0));
        return p.Finish("KidHead");
    });
}

// No painter lambda is needed here: the star is described by its parameters and the shared
// ProceduralCache supplies the texture.
vexa::TexturePtr SparklePicture() {
    vexa::StarShape star;
    star.size = 64;
    star.points = 4;
    star.innerRatio = 0.35f;
    star.fill = vexa::palette::kWhite;
    return vexa::ProceduralCache::Shared().Get(star);
}

}  // namespace pombo::lavalamp
