/*
 * Paints the pointer's picture from simple shapes and hands it out through the shared cache.
 * DrawArrow lays down a grown white arrow and then the accent one at its own size on top, so the
 * white still showing forms the rim. Measures are fractions of kPointerArrowSize, so the drawing
 * scales with it.
 */
#include "reziziv/hud/pointer_arrow.h"

#include <vector>

#include "engine/render/palette.h"
#include "engine/render/procedural.h"
#include "engine/render/shape_painter.h"

namespace pombo::reziziv {

using namespace vexa;

namespace {

// A convex polygon grown by `radius` all round: round corners, straight sides.
void RoundedPolygon(ShapePainter& p, const std::vector<Vec2>& corners, float radius, Rgba8 color) {
    Vec2 centre(0);
    for (Vec2 c : corners) centre += c;
    centre /= static_cast<float>(corners.size());
    p.Polygon(corners, color);
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
        // The edge turned by a quarter and made one unit long: from (0, 0) to (2, 0) it gives (0,
        // -1). Equal neighbouring corners would leave no direction to normalise.
        Vec2 out = glm::normalize(Vec2(b.y - a.y, a.x - b.x));
        // Flips a perpendicular that points inward, so the corners may be listed in either winding
        // order.
        if (glm::dot(out, (a + b) * 0.5f - centre) < 0) out = -out;
        p.Polygon({a, b, b + out * radius, a + out * radius}, color);
        p.Disc(a, radius, color);
    }
}

// The arrow's shape grown by `grow`: the head and the shaft.
void Arrow(ShapePainter& p, float grow, Rgba8 color) {
    const float s = kPointerArrowSize;
    RoundedPolygon(p, {{s * 0.5f, s * 0.8f}, {s * 0.24f, s * 0.5f}, {s * 0.76f, s * 0.5f}}, s * 0.06f + grow, color);
    p.RoundedRect({s * 0.39f - grow, s * 0.16f - grow}, {s * 0.61f + grow, s * 0.56f + grow}, s * 0.08f + grow, color);
}

TexturePtr DrawArrow() {
    ShapePainter p(kPointerArrowSize, kPointerArrowSize);
    const float s = kPointerArrowSize;
    // The rim is 0.055 * 256, about 14 pixels; drawn second, it would cover the accent arrow.
    Arrow(p, s * 0.055f, palette::kWhite);
    Arrow(p, 0, palette::kAccent);
    p.Ellipse({s * 0.44f, s * 0.62f}, {s * 0.05f, s * 0.03f}, Shade(palette::kAccent, 1.35f));  // a shine
    return p.Finish("reziziv/pointer");
}

}  // namespace

TexturePtr PointerArrowPicture() { return ProceduralCache::Shared().GetOrDraw("reziziv/pointer", DrawArrow); }

}  // namespace pombo::reziziv
