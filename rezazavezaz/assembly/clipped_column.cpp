/*
 * Fits a sprite to the visible part of a column at Start and again in each LateUpdate. Span works
 * out the cut edges, and Refresh turns them into a position and scale or disables the renderer
 * when nothing is left.
 */
#include "rezazavezaz/assembly/clipped_column.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"

namespace pombo {

using namespace vexa;

float ColumnEdge::Value() const { return follow ? follow->localPosition().y + offset : offset; }

void ClippedColumn::Span(float& bottom, float& top, float& shownWidth) const {
    // Each cut can just narrow the span. With edges 0 and 6 and a window at y 2 that is 4 high,
    // the span is 0 to 4, and Refresh centres the sprite at 2 with height 4.
    bottom = std::max(low.Value(), minY);
    top = std::min(high.Value(), maxY);
    shownWidth = width;
    if (Transform* w = window.get()) {
        const Vec3 p = w->localPosition();
        const Vec3 s = w->localScale();
        // The absolute value keeps the size positive for a window mirrored by a negative scale.
        const float halfHeight = windowSize.y * std::fabs(s.y) * 0.5f;
        bottom = std::max(bottom, p.y - halfHeight);
        top = std::min(top, p.y + halfHeight);
        shownWidth = std::min(width, windowSize.x * std::fabs(s.x));
    }
}

void ClippedColumn::Refresh() {
    float bottom = 0, top = 0, shownWidth = 0;
    Span(bottom, top, shownWidth);
    auto* look = GetComponent<SpriteRenderer>();
    const bool shows = top > bottom && shownWidth > 0;
    if (look && look->enabled() != shows) look->SetEnabled(shows);
    // Leaving here keeps a zero or negative height from being written as the scale.
    if (!shows) return;
    const Vec3 p = transform().localPosition();
    transform().SetLocalPosition({x, (bottom + top) * 0.5f, p.z});
    transform().SetLocalScale({shownWidth, top - bottom, 1.f});
}

}  // namespace pombo
