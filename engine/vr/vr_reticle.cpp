/*
 * Builds the gaze ring as flat bands of triangles, two for each segment. AppendRing places the
 * outline as one wider band and the ring over its middle, so only the outline's rims stay
 * uncovered; the append order is the drawing order.
 */
#include "engine/vr/vr_reticle.h"

#include <algorithm>
#include <cmath>

namespace vexa {

namespace {

void AppendBand(Vec2 centre, float inner, float outer, Rgba8 color, int segments, std::vector<PaintVertex>& out) {
    // An edge wider than the radius would make this negative and fold the band through the centre;
    // at zero the band becomes a full disc.
    inner = std::max(0.f, inner);
    auto at = [&](int i, float r) {
        const float a = 2.f * kPi * static_cast<float>(i) / segments;
        PaintVertex v;
        v.position = {centre.x + r * std::cos(a), centre.y + r * std::sin(a)};
        v.color = color;
        return v;
    };
    for (int i = 0; i < segments; ++i) {
        const PaintVertex a = at(i, inner), b = at(i, outer), c = at(i + 1, outer), d = at(i + 1, inner);
        out.insert(out.end(), {a, b, c, a, c, d});
    }
}

}  // namespace

void VrReticle::AppendRing(Vec2 centre, const VrReticleStyle& style, std::vector<PaintVertex>& out) {
    const int segments = std::clamp(style.segments, 3, 256);
    const float half = style.thickness * 0.5f;
    // With the default style the outline spans radii 10.5 to 17.5 and the ring 12 to 16.
    if (style.outline > 0.f)
        AppendBand(centre, style.radius - half - style.outline, style.radius + half + style.outline, style.outlineColor,
                   segments, out);
    AppendBand(centre, style.radius - half, style.radius + half, style.color, segments, out);
}

}  // namespace vexa
