/*
 * Draws the three hub pictures in code and hands them out through the engine's shared procedural
 * cache. Each picture function makes a key from its subject and size and passes a lambda that
 * paints the picture when the cache asks for it. Shapes are placed in fractions of the size, so
 * one recipe serves different resolutions, and later shapes cover earlier ones, so the order of
 * the calls is part of the picture.
 */
#include "chemistry/common/chemistry_art.h"

#include "engine/render/palette.h"
#include "engine/render/procedural.h"

namespace pombo::chemistry {

using vexa::Rgba8;
using vexa::ShapePainter;
using vexa::Vec2;

vexa::TexturePtr CachedPicture(const std::string& key, const std::function<vexa::TexturePtr()>& draw) {
    // The prefix keeps these keys apart from others in the shared cache: VolcanoPicture(256) is
    // stored under "chemistry/volcano/256".
    return vexa::ProceduralCache::Shared().GetOrDraw("chemistry/" + key, draw);
}

vexa::SpritePtr SpriteOf(const vexa::TexturePtr& texture, float pixelsPerUnit) {
    return vexa::Sprite::FromTexture(texture, {}, pixelsPerUnit);
}

vexa::TexturePtr VolcanoPicture(int size) {
    return CachedPicture("volcano/" + std::to_string(size), [size] {
        // Fractions scale with the size and y grows upwards: at size 100 the cone's foot runs from
        // x 8 to 92 at y 12, its rim from x 38 to 62 at y 68.
        float s = static_cast<float>(size);
        ShapePainter p(size, size);
        p.Polygon({{s * 0.08f, s * 0.12f}, {s * 0.38f, s * 0.68f}, {s * 0.62f, s * 0.68f}, {s * 0.92f, s * 0.12f}},
                  Rgba8::FromHex(0x8B5A3CFF));
        // The lava shares the rim's two corners with the cone, so moving the rim means changing
        // both polygons.
        p.Polygon({{s * 0.33f, s * 0.60f}, {s * 0.38f, s * 0.68f}, {s * 0.62f, s * 0.68f}, {s * 0.67f, s * 0.60f},
                   {s * 0.58f, s * 0.52f}, {s * 0.5f, s * 0.58f}, {s * 0.42f, s * 0.50f}},
                  Rgba8::FromHex(0xFF5A2BFF));
        p.Disc({s * 0.42f, s * 0.80f}, s * 0.08f, Rgba8::FromHex(0xFF9F1CFF));
        p.Disc({s * 0.56f, s * 0.86f}, s * 0.10f, Rgba8::FromHex(0xFFE03AFF));
        p.Disc({s * 0.50f, s * 0.74f}, s * 0.07f, Rgba8::FromHex(0xFF4B4BFF));
        // Painted after the cone to hide its foot: the strip spans 0.06 to 0.14 and the foot lies
        // at 0.12.
        p.RoundedRect({s * 0.04f, s * 0.06f}, {s * 0.96f, s * 0.14f}, s * 0.04f, Rgba8::FromHex(0x5CD65CFF));
        return p.Finish("VolcanoPicture");
    });
}

vexa::TexturePtr SlimePicture(int size) {
    return CachedPicture("slime/" + std::to_string(size), [size] {
        float s = static_cast<float>(size);
        ShapePainter p(size, size);
        p.RoundedRect({s * 0.22f, s * 0.10f}, {s * 0.78f, s * 0.70f}, s * 0.10f, Rgba8::FromHex(0xFFFFFF99));
        p.RoundedRect({s * 0.26f, s * 0.14f}, {s * 0.74f, s * 0.48f}, s * 0.08f, Rgba8::FromHex(0x5CD65CFF));
        // The two discs break the slime's flat top at 0.48 into bumps, the higher reaching 0.52 +
        // 0.11 = 0.63.
        p.Disc({s * 0.40f, s * 0.50f}, s * 0.09f, Rgba8::FromHex(0x5CD65CFF));
        p.Disc({s * 0.58f, s * 0.52f}, s * 0.11f, Rgba8::FromHex(0x5CD65CFF));
        p.Disc({s * 0.44f, s * 0.34f}, s * 0.04f, Rgba8::FromHex(0xFFFFFFAA));
        p.RoundedRect({s * 0.18f, s * 0.70f}, {s * 0.82f, s * 0.82f}, s * 0.04f, Rgba8::FromHex(0xFF70C9FF));
        p.RoundedFrame({s * 0.22f, s * 0.10f}, {s * 0.78f, s * 0.72f}, s * 0.10f, s * 0.025f, Rgba8::FromHex(0xFFFFFFFF));
        return p.Finish("SlimePicture");
    });
}

vexa::TexturePtr LavaLampPicture(int size) {
    return CachedPicture("lavalamp/" + std::to_string(size), [size] {
        float s = static_cast<float>(size);
        ShapePainter p(size, size);
        p.Polygon({{s * 0.30f, s * 0.02f}, {s * 0.70f, s * 0.02f}, {s * 0.62f, s * 0.18f}, {s * 0.38f, s * 0.18f}},
                  Rgba8::FromHex(0x2D2A4AFF));
        p.RoundedRect({s * 0.36f, s * 0.18f}, {s * 0.64f, s * 0.84f}, s * 0.12f, Rgba8::FromHex(0xFFC93CFF));
        p.Ellipse({s * 0.47f, s * 0.32f}, {s * 0.08f, s * 0.06f}, Rgba8::FromHex(0xFF4B4BFF));
        p.Ellipse({s * 0.55f, s * 0.52f}, {s * 0.06f, s * 0.09f}, Rgba8::FromHex(0xFF4B4BFF));
        p.Ellipse({s * 0.46f, s * 0.70f}, {s * 0.05f, s * 0.05f}, Rgba8::FromHex(0xFF4B4BFF));
        // Uses the same corners and radius as the yellow body, and comes after the blobs so that
        // they cannot cover the outline.
        p.RoundedFrame({s * 0.36f, s * 0.18f}, {s * 0.64f, s * 0.84f}, s * 0.12f, s * 0.02f, Rgba8::FromHex(0xFFFFFFFF));
        p.Polygon({{s * 0.40f, s * 0.84f}, {s * 0.60f, s * 0.84f}, {s * 0.56f, s * 0.96f}, {s * 0.44f, s * 0.96f}},
                  Rgba8::FromHex(0x2D2A4AFF));
        return p.Finish("LavaLampPicture");
    });
}

}  // namespace pombo::chemistry
