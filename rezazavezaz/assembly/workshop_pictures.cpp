/*
 * Draws the workshop's pictures and hands each out as a sprite. Every function passes a key and a
 * drawing lambda to Cached, directly or through Centered, which gets the texture from the shared
 * procedural cache and builds a sprite with its pivot around it. Some pictures are layered on a
 * PictureCanvas, back to front with y up, and others come from ready-made star, blob, ring or
 * gradient shapes. Since textures are looked up by key, a key has to carry whatever changes the
 * drawing.
 */
#include "rezazavezaz/assembly/workshop_pictures.h"

#include <string>

#include "engine/render/palette.h"
#include "engine/render/procedural.h"
#include "rezazavezaz/assembly/picture_canvas.h"

namespace pombo::workshop_pictures {

using namespace vexa;

namespace {

// Alpha 110 lets a little over half of what lies behind show through, while the rim below is
// nearly opaque.
constexpr Rgba8 kGlass{214, 234, 250, 110};
constexpr Rgba8 kGlassRim{128, 164, 204, 235};
constexpr Rgba8 kMetal{176, 186, 204, 255};
constexpr Rgba8 kWood{150, 104, 70, 255};

// The pivot belongs to the sprite and not to the texture, so it is not part of the key. Two
// pictures must not share a key, or one could be handed the other's texture.
SpritePtr Cached(const std::string& key, float pivotX, float pivotY, const std::function<TexturePtr()>& draw) {
    TexturePtr texture = ProceduralCache::Shared().GetOrDraw("workshop:" + key, draw);
    auto sprite = Sprite::FromTexture(texture, key, kPixelsPerUnit);
    sprite->pivot = {pivotX, pivotY};
    return sprite;
}

SpritePtr Centered(const std::string& key, const std::function<TexturePtr()>& draw) { return Cached(key, 0.5f, 0.5f, draw); }

}  // namespace

SpritePtr Bottle(Rgba8 paint, bool squeezed) {
    // Paint and squeeze both alter the pixels, so both go into the key; each colour has two
    // textures at most.
    const std::string key = "bottle:" + ToHex(paint) + (squeezed ? ":squeezed" : "");
    return Centered(key, [paint, squeezed, key] {
        PictureCanvas c(100, 170);
        // Squeezing moves both sides in by 8 and lowers the top by 6: the rim then spans x 16 to
        // 84 instead of 8 to 92. The label narrows by only half the inset on each side.
        const float inset = squeezed ? 8.f : 0.f;
        const float top = squeezed ? 160.f : 166.f;
        // Body with a darker rim, a label and a drop of its paint on it.
        c.RoundedRect(8 + inset, 48, 92 - inset, top + 3, 24, Shade(paint, 0.7f));
        c.RoundedRect(12 + inset, 52, 88 - inset, top, 21, paint);
        c.RoundedRect(18 + inset, 60, 30 + inset, top - 14, 6, Shade(paint, 1.35f));
        c.RoundedRect(26 + inset * 0.5f, 84, 74 - inset * 0.5f, 128, 10, {255, 255, 255, 235});
        c.Disc(50, 106, 13, paint);
        // The triangle's base at y 108 is narrower than the disc there, so its lower corners stay
        // hidden and the two shapes read as one drop.
        c.Polygon({{50, 126}, {41, 108}, {59, 108}}, paint);
        if (squeezed) {
            // Dents where the fingers press.
            c.Ellipse(14 + inset, 120, 7, 16, Shade(paint, 0.8f));
            c.Ellipse(86 - inset, 120, 7, 16, Shade(paint, 0.8f));
        }
        // Cap and nozzle.
        c.RoundedRect(30, 26, 70, 54, 8, palette::kTextDark);
        // The nozzle tapers downwards from 18 to 8 pixels, so the bottle is drawn with its mouth
        // at the bottom.
        c.Polygon({{41, 28}, {59, 28}, {54, 3}, {46, 3}}, palette::kTextDark);
        return c.Finish(key);
    });
}

SpritePtr RackBar() {
    return Centered("rackBar", [] {
        PictureCanvas c(360, 30);
        c.RoundedRect(0, 0, 360, 30, 12, Shade(kWood, 0.75f));
        // The lighter wood is inset by 3 pixels at the sides and top but 6 at the bottom, which
        // leaves a thicker dark edge below.
        c.RoundedRect(3, 6, 357, 27, 10, kWood);
        return c.Finish("rackBar");
    });
}

SpritePtr TubeGlass() {
    return Centered("tubeGlass", [] {
        PictureCanvas c(120, 300);
        c.RoundedRect(4, 2, 116, 300, 50, kGlassRim);
        // The rim is laid as a solid shape, so its inside has to be emptied before the glass goes
        // in. Without the cut, the translucent glass would lie on the nearly opaque rim colour and
        // nothing behind the tube would show.
        c.CutRoundedRect(11, 9, 109, 300, 44, 0.f);
        c.RoundedRect(11, 9, 109, 300, 44, kGlass);
        // The lip comes last and covers the top 12 pixels over the full width, across the rounded
        // upper corners.
        c.RoundedRect(0, 288, 120, 300, 5, kGlassRim);
        return c.Finish("tubeGlass");
    });
}

SpritePtr TubeShine() {
    return Centered("tubeShine", [] {
        PictureCanvas c(16, 260);
        c.RoundedRect(2, 0, 14, 260, 6, {255, 255, 255, 120});
        return c.Finish("tubeShine");
    });
}

SpritePtr TubeStand() {
    return Centered("tubeStand", [] {
        PictureCanvas c(170, 40);
        c.RoundedRect(0, 0, 170, 40, 14, Shade(kWood, 0.7f));
        c.RoundedRect(4, 6, 166, 36, 12, kWood);
        return c.Finish("tubeStand");
    });
}

SpritePtr UnitBlock() {
    return Centered("unitBlock", [] {
        PictureCanvas c(100, 100);
        c.RoundedRect(0, 0, 100, 100, 18, palette::kWhite);
        return c.Finish("unitBlock");
    });
}

SpritePtr Drop() {
    return Centered("drop", [] {
        PictureCanvas c(36, 50);
        c.Disc(18, 17, 16, palette::kWhite);
        // The base corners at y 21 lie just inside the disc, which is about 31 pixels wide at that
        // height against the triangle's 29, so no corner sticks out. The tip is at the top edge.
        c.Polygon({{18, 50}, {3.5f, 21}, {32.5f, 21}}, palette::kWhite);
        c.Ellipse(12, 20, 4, 6, {255, 255, 255, 255});
        return c.Finish("drop");
    });
}

SpritePtr Splash() {
    return Centered("splash", [] {
        StarShape star;
        star.size = 90;
        star.points = 8;
        star.innerRatio = 0.55f;
        star.fill = palette::kWhite;
        return star.Draw();
    });
}

SpritePtr Glow() {
    return Centered("glow", [] {
        BlobShape blob;
        blob.diameter = 200;
        blob.softness = 0.85f;
        blob.color = palette::kWhite;
        return blob.Draw();
    });
}

SpritePtr Burst() {
    return Centered("burst", [] {
        StarShape star;
        star.size = 300;
        star.points = 12;
        star.innerRatio = 0.62f;
        star.fill = palette::kWhite;
        return star.Draw();
    });
}

SpritePtr Ring(float diameter) {
    // The size is cut to whole pixels before it becomes the key, so diameters that differ by less
    // than a pixel can share a texture. The thickness stays 12 pixels whatever the diameter.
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
        PictureCanvas c(70, 80);
        // Both dark shapes go down before both bright ones. Drawing shaft and head one after the
        // other, each with its rim, would leave a dark line across the joint.
        c.RoundedRect(22, 34, 48, 80, 8, Shade(palette::kAccent, 0.8f));
        c.Polygon({{35, 0}, {0, 40}, {70, 40}}, Shade(palette::kAccent, 0.8f));
        c.RoundedRect(25, 37, 45, 77, 6, palette::kAccent);
        c.Polygon({{35, 6}, {6, 38}, {64, 38}}, palette::kAccent);
        return c.Finish("arrowDown");
    });
}

SpritePtr FillTubeGlass() {
    return Centered("fillTubeGlass", [] {
        PictureCanvas c(50, 240);
        c.RoundedRect(2, 0, 48, 224, 22, kGlassRim);
        // Emptied and refilled in the same order as in TubeGlass, so that the fill tube stays
        // see-through.
        c.CutRoundedRect(7, 5, 43, 224, 18, 0.f);
        c.RoundedRect(7, 5, 43, 224, 18, kGlass);
        // The cap overlaps the last 10 pixels of the glass and hides its rounded upper end.
        c.RoundedRect(0, 214, 50, 240, 8, palette::kTextDark);
        c.RoundedRect(10, 40, 15, 200, 3, {255, 255, 255, 150});
        return c.Finish("fillTubeGlass");
    });
}

// The pivot is counted from the bottom: 340 - 41 = 299 pixels up, about 0.88 of the height. A
// change to the canvas height or to the place of the pads needs a new fraction here.
SpritePtr Tweezers() {
    // Pivot at the grip: 0.41 below the top of a 3.4 high picture.
    return Cached("tweezers", 0.5f, 1.f - 41.f / 340.f, [] {
        PictureCanvas c(80, 340);
        const Rgba8 edge = Shade(kMetal, 0.7f);
        // Two arms from the joint at the top, apart at the middle, meeting again at the tips.
        c.Polygon({{32, 336}, {48, 336}, {22, 150}, {6, 150}}, edge);
        c.Polygon({{32, 336}, {48, 336}, {74, 150}, {58, 150}}, edge);
        c.Polygon({{6, 150}, {22, 150}, {38, 2}, {30, 2}}, edge);
        c.Polygon({{58, 150}, {74, 150}, {50, 2}, {42, 2}}, edge);
        // The metal is laid over all four dark pieces, inset to leave an outline. It stops at y
        // 152 above and 148 below, so a dark band of 4 pixels marks the bend in each arm.
        c.Polygon({{34, 333}, {46, 333}, {20, 152}, {9, 152}}, kMetal);
        c.Polygon({{34, 333}, {46, 333}, {71, 152}, {60, 152}}, kMetal);
        c.Polygon({{9, 148}, {20, 148}, {37, 5}, {32, 5}}, kMetal);
        c.Polygon({{60, 148}, {71, 148}, {48, 5}, {43, 5}}, kMetal);
        // Drawn after the arms so that it covers their upper ends and joins them.
        c.RoundedRect(24, 318, 56, 340, 10, edge);
        // Grip pads where the finger holds them.
        c.RoundedRect(12, 230, 30, 300, 8, palette::kPrimary);
        c.RoundedRect(50, 230, 68, 300, 8, palette::kPrimary);
        return c.Finish("tweezers");
    });
}

SpritePtr MarkerBody() {
    return Centered("markerBody", [] {
        PictureCanvas c(90, 280);
        c.RoundedRect(0, 0, 90, 250, 28, Shade(palette::kTextDark, 1.2f));
        c.RoundedRect(5, 5, 85, 245, 24, {245, 245, 250, 255});
        // The window the ink shows through.
        c.RoundedRect(26, 36, 64, 204, 14, Shade(palette::kTextDark, 1.2f));
        // The window keeps 15% of its opacity, so whatever is drawn behind the sprite shows
        // through a faint tint of the dark frame. The frame is 4 pixels larger on each side and
        // stays as a border.
        c.CutRoundedRect(30, 40, 60, 200, 12, 0.15f);
        c.RoundedRect(14, 212, 76, 226, 6, palette::kAccent);
        // The open top the tube slides into.
        c.RoundedRect(22, 240, 68, 280, 10, Shade(palette::kTextDark, 1.2f));
        // Translucent white over the opaque dark neck only lightens it; the neck does not become
        // see-through.
        c.RoundedRect(28, 244, 62, 280, 8, {255, 255, 255, 60});
        return c.Finish("markerBody");
    });
}

SpritePtr Backdrop() {
    return Centered("machineBackdrop", [] {
        GradientShape g;
        g.width = 64;
        g.height = 128;
        // A factor of 1.55 takes each channel 55% of the way to white, so the gradient runs from a
        // pale primary colour to the background colour.
        g.from = Shade(palette::kPrimary, 1.55f);
        g.to = palette::kBackground;
        TexturePtr t = g.Draw();
        return t;
    });
}

SpritePtr Machine() {
    return Centered("machine", [] {
        PictureCanvas c(440, 520);
        const Rgba8 body = palette::kPrimary;
        // The funnel goes first: the body reaches up to y 450 and covers its lowest 10 pixels,
        // which hides the seam.
        c.RoundedRect(150, 440, 290, 520, 20, Shade(body, 0.7f));  // the funnel on top
        c.RoundedRect(160, 446, 280, 514, 16, Shade(body, 1.2f));
        c.RoundedRect(0, 0, 440, 450, 48, Shade(body, 0.7f));
        c.RoundedRect(8, 8, 432, 442, 42, body);
        // The window the marker stands in.
        c.RoundedRect(100, 40, 340, 410, 30, Shade(palette::kTextDark, 1.1f));
        c.RoundedRect(108, 48, 332, 402, 26, {236, 246, 255, 255});
        // Lights and knobs.
        for (int i = 0; i < 3; ++i) {
            c.Disc(50, 330 - 80.f * i, 22, Shade(palette::kTextDark, 1.2f));
            // The rows sit at y 330, 250 and 170. The left side takes palette entries 0, 2 and 4
            // and the right side 1, 3 and 5, so the palette needs at least six colours.
            c.Disc(50, 330 - 80.f * i, 16, palette::kGameColors[static_cast<size_t>(i * 2)]);
            c.Disc(390, 330 - 80.f * i, 22, Shade(palette::kTextDark, 1.2f));
            c.Disc(390, 330 - 80.f * i, 16, palette::kGameColors[static_cast<size_t>(i * 2 + 1)]);
        }
        c.RoundedRect(30, 16, 410, 30, 6, palette::kSecondary);
        return c.Finish("machine");
    });
}

SpritePtr Spark() {
    return Centered("spark", [] {
        StarShape star;
        star.size = 60;
        star.points = 4;
        star.innerRatio = 0.3f;
        star.fill = palette::kSecondary;
        return star.Draw();
    });
}

SpritePtr Shelf() {
    return Centered("shelf", [] {
        PictureCanvas c(640, 120);
        // With radius 0 and the full canvas size, the outermost pixel centres lie half a pixel
        // inside and get full coverage, so the edges stay solid.
        c.RoundedRect(0, 0, 640, 120, 0, Shade(palette::kSecondary, 1.45f));
        // A strip 16 pixels high along the top, less lightened than the board and therefore
        // darker.
        c.RoundedRect(0, 104, 640, 120, 0, Shade(palette::kSecondary, 1.15f));
        return c.Finish("shelf");
    });
}

}  // namespace pombo::workshop_pictures
