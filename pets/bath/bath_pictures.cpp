/*
 * Paints the brush by testing the centre of each pixel against a few simple shapes, in an idle and
 * a scrubbing version. Each version has its own key in the shared cache, so a picture is drawn
 * only when the cache lacks it, while the sprite around it is made on each call.
 */
#include "pets/bath/bath_pictures.h"

#include <cmath>

#include "engine/render/palette.h"
#include "engine/render/procedural.h"

namespace pombo::bath_pictures {

namespace {

// A round brush head with bristles under it; scrubbing adds foam.
vexa::TexturePtr Draw(bool scrubbing) {
    constexpr int kSide = 128;
    auto texture = vexa::Texture::Make(kSide, kSide, {}, scrubbing ? "PT_BrushScrub" : "PT_BrushIdle");
    texture->Edit([&](std::span<vexa::Rgba8> pixels) {
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                // Pixel centres in a square from -0.5 to 0.5 with the middle at 0: x = 0 gives
                // -0.496 and x = 127 gives 0.496.
                const float u = (x + 0.5f) / kSide - 0.5f, v = (y + 0.5f) / kSide - 0.5f;
                vexa::Rgba8 c{};
                // The first shape that fits gives the colour. Bristles are stripes six pixels
                // wide, every second one painted: x 60 to 65 gives 10 and is filled, 66 to 71
                // gives 11 and stays clear.
                if (std::abs(u) < 0.4f && v > -0.1f && v < 0.15f) c = vexa::palette::kAccent;
                else if (std::abs(u) < 0.36f && v >= 0.15f && v < 0.4f && (x / 6) % 2 == 0) c = vexa::palette::kSecondary;
                else if (std::abs(u) < 0.12f && v <= -0.1f && v > -0.48f) c = vexa::palette::kPrimary;
                // Foam fills only pixels still transparent, so it shows around the bristles and in
                // their gaps but never covers the brush.
                if (scrubbing && c.a == 0) {
                    // The foam's centre swings sideways by up to 0.25 from row to row, which
                    // breaks the circle into a wavy shape.
                    const float d = std::hypot(u - 0.25f * std::sin(y * 0.3f), v - 0.35f);
                    if (d < 0.12f) c = vexa::palette::kWhite;
                }
                pixels[static_cast<size_t>(y * kSide + x)] = c;
            }
    });
    return texture;
}

}  // namespace

vexa::SpritePtr BrushSprite(bool scrubbing) {
    vexa::TexturePtr texture =
        vexa::ProceduralCache::Shared().GetOrDraw(scrubbing ? "pets:brushScrub" : "pets:brushIdle", [scrubbing] { return Draw(scrubbing); });
    return vexa::Sprite::FromTexture(texture, {}, 160.f);
}

}  // namespace pombo::bath_pictures
