/*
 * Blends one picture into another pixel by pixel; DrawCentredText renders its text as a picture
 * first and lays it on the canvas with Blit.
 */
#include "picture_tools.h"

#include <algorithm>

#include "engine/render/font.h"

namespace pombo::tools {

using namespace vexa;

void Blit(Texture& dst, const Texture& src, int x, int y) {
    for (int sy = 0; sy < src.height(); ++sy)
        for (int sx = 0; sx < src.width(); ++sx) {
            Rgba8 s = src.GetPixel(sx, sy);
            if (s.a == 0) continue;
            Rgba8 d = dst.GetPixel(x + sx, y + sy);
            // Whole-number blend, rounded down: 200 over 100 at alpha 128 gives 38300 / 255 = 150.
            auto mix = [&](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * s.a + b * (255 - s.a)) / 255); };
            // The larger alpha is kept, so faint ink does not thin an opaque picture.
            dst.SetPixel(x + sx, y + sy, {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), std::max(s.a, d.a)});
        }
}

void DrawCentredText(Texture& canvas, const std::string& text, int pixelSize, Rgba8 color, int centerY) {
    TextStyle style;
    style.pixelSize = pixelSize;
    style.color = color;
    style.bold = true;
    style.align = TextAlign::Center;
    // Leaves 30 pixels free on each side.
    style.maxWidth = canvas.width() - 60;
    TexturePtr label = TextRenderer::Shared().Render(text, style);
    if (label) Blit(canvas, *label, (canvas.width() - label->width()) / 2, centerY - label->height() / 2);
}

}  // namespace pombo::tools
