/*
 * Draws the frame time as white text on a translucent black box, keeping the rendered text between
 * frames.
 */
#include "app/frame_time_overlay.h"

#include <cstdio>

#include "engine/render/font.h"

namespace pombo {

void FrameTimeOverlay::Draw(vexa::Painter& painter, double milliseconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", milliseconds);
    // The rounded text is compared, not the number: 16.61 and 16.64 both read "16.6 ms" and share
    // one texture.
    if (text != shown_ || !text_) {
        shown_ = text;
        vexa::TextStyle style;
        style.pixelSize = 36;
        style.bold = true;
        style.color = {255, 255, 255, 255};
        text_ = vexa::TextRenderer::Shared().Render(shown_, style);
    }
    if (!text_ || text_->empty()) return;
    constexpr float kMargin = 12.f;
    painter.DrawQuad(nullptr, vexa::RectCorners(0, 0, text_->width() + 2 * kMargin, text_->height() + 2 * kMargin),
                     {0, 0, 0, 160});
    painter.DrawQuad(text_, vexa::RectCorners(kMargin, kMargin, static_cast<float>(text_->width()), static_cast<float>(text_->height())));
}

}  // namespace pombo
