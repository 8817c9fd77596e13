/*
 * Turns a sequence of input points into a line of stamps. AddHit and AddWorldPoint find a uv on
 * the canvas and meet in AddSurfacePoint, while AddUV takes the uv as given; both routes work out
 * the stamp centres since the last point, remember the new one, and hand the list to Stamp. The
 * remembered point is shared state: a rejected input leaves it as it was, so the next accepted one
 * joins across the gap unless Break is called.
 */
#include "engine/paint/paint_stroke.h"

#include <cmath>

#include "engine/paint/paint_canvas.h"

namespace vexa {

PaintStroke::PaintStroke(PaintCanvas& canvas, Brush brush, float spacing)
    : canvas_(&canvas), brush_(std::move(brush)),
      spacing_(std::isfinite(spacing) ? Mathf::Clamp(spacing, 0.01f, 4.f) : kDefaultSpacing) {}

std::vector<Vec2> PaintStroke::ScreenFillIn(Vec2 from, Vec2 to, float minDistance, float maxDistance) {
    std::vector<Vec2> points;
    const float distance = glm::distance(from, to);
    // The negated test also turns away a NaN minDistance.
    if (!(minDistance > 0.f) || distance > maxDistance || distance <= minDistance) return points;
    const int subdivisions = static_cast<int>(std::ceil(distance / minDistance)) + 1;
    const Vec2 step = (to - from) / static_cast<float>(subdivisions);
    for (int k = 1; k <= subdivisions - 2; ++k) points.push_back(from + static_cast<float>(k) * step);
    return points;
}

std::vector<Vec2> PaintStroke::FillIn(Vec2 from, Vec2 to, float step) {
    std::vector<Vec2> out;
    const float length = glm::length(to - from);
    if (!std::isfinite(length) || !(length > 0.f)) return out;
    const float spacing = std::isfinite(step) && step > 0.f ? step : length;
    // With length 0.03 and step 0.0125, 0.03 / 0.0125 = 2.4 rounds up to 3 stamps 0.01 apart.
    const int count = std::min(kMaxStampsPerJoin, std::max(1, static_cast<int>(std::ceil(length / spacing))));
    out.reserve(static_cast<size_t>(count));
    // Starts at 1 because `from` was stamped with the previous point.
    for (int i = 1; i <= count; ++i) out.push_back(from + (to - from) * (static_cast<float>(i) / count));
    return out;
}

bool PaintStroke::Stamp(const std::vector<Vec2>& points) {
    PaintCanvas* canvas = canvas_.get();
    if (!canvas) return false;
    bool painted = false;
    for (Vec2 p : points)
        if (canvas->PaintUV(p, brush_)) {
            painted = true;
            ++stamps_;
        }
    return painted;
}

bool PaintStroke::AddUV(Vec2 uv) {
    if (!canvas_ || !std::isfinite(uv.x) || !std::isfinite(uv.y)) return false;
    const std::vector<Vec2> points = hasLast_ ? FillIn(last_, uv, step()) : std::vector<Vec2>{uv};
    last_ = uv;
    hasLast_ = true;
    // No world position here, so the next surface point is joined straight in uv.
    lastHasWorld_ = false;
    return Stamp(points);
}

// Adds the centres after `ua` up to and including `ub`, so the two halves meet without stamping
// the midpoint twice. Each split searches the whole mesh; eight levels allow at most 255 searches
// per join.
void PaintStroke::JoinWorld(PaintCanvas& canvas, Vec3 wa, Vec2 ua, Vec3 wb, Vec2 ub, int depth, std::vector<Vec2>& out) const {
    if (glm::length(ub - ua) <= kMaxJoinedUvDistance) {
        const auto fill = FillIn(ua, ub, step());
        out.insert(out.end(), fill.begin(), fill.end());
        return;
    }
    Vec2 um;
    const Vec3 wm = (wa + wb) * 0.5f;
    if (depth >= kMaxSplits || glm::length(wb - wa) < 1e-5f || !canvas.NearestUV(wm, um)) {
        out.push_back(ub);  // across a seam: the line goes on from the far side
        return;
    }
    JoinWorld(canvas, wa, ua, wm, um, depth + 1, out);
    JoinWorld(canvas, wm, um, wb, ub, depth + 1, out);
}

bool PaintStroke::AddSurfacePoint(Vec3 world, Vec2 uv) {
    PaintCanvas* canvas = canvas_.get();
    if (!canvas) return false;
    std::vector<Vec2> points;
    if (!hasLast_) points.push_back(uv);
    else if (lastHasWorld_) JoinWorld(*canvas, lastWorld_, last_, world, uv, 0, points);
    else points = FillIn(last_, uv, step());
    last_ = uv;
    lastWorld_ = world;
    hasLast_ = lastHasWorld_ = true;
    return Stamp(points);
}

bool PaintStroke::AddHit(const RaycastHit& hit) {
    PaintCanvas* canvas = canvas_.get();
    Vec2 uv;
    return canvas && canvas->HitUV(hit, uv) && AddSurfacePoint(hit.point, uv);
}

bool PaintStroke::AddWorldPoint(Vec3 worldPoint) {
    PaintCanvas* canvas = canvas_.get();
    Vec2 uv;
    float distance = 0;
    if (!canvas || !canvas->NearestUV(worldPoint, uv, &distance) || !(distance <= canvas->maxWorldDistance())) return false;
    return AddSurfacePoint(worldPoint, uv);
}

}  // namespace vexa
