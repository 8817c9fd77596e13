/*
 * Records where the object has been and draws it as a strip whose width and colour run from start
 * to end values with age. LateUpdate adds and expires points; StripPoints rebuilds the strip,
 * newest first, for both bounds and Submit.
 */
#include "engine/render/trail_renderer.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"

namespace vexa {

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    // A trail switched back on starts afresh instead of joining to where it was.
    Clear();
}

void TrailRenderer::LateUpdate() {
    const float now = Time::time();
    const float lifetime = std::max(0.f, time);
    // Comes before the emitting check, so a trail that stopped emitting still fades away.
    std::erase_if(points_, [&](const Point& p) { return now - p.time > lifetime; });
    if (!emitting) return;
    const Vec3 here = transform().position();
    if (points_.empty() || Distance(points_.back().position, here) >= minVertexDistance) points_.push_back({here, now});
}

std::vector<StripPoint> TrailRenderer::StripPoints() const {
    std::vector<StripPoint> strip;
    if (points_.empty()) return strip;
    const float now = Time::time();
    // The floor avoids dividing by zero when the trail's time is 0 or negative.
    const float lifetime = std::max(1e-6f, time);
    const auto add = [&](Vec3 position, float age) {
        const float t = Mathf::Clamp01(age / lifetime);
        strip.push_back({position, Mathf::Lerp(startWidth, endWidth, t), Color::Lerp(startColor, endColor, t)});
    };
    const Vec3 head = transform().position();
    // Joins the strip to the object between recorded points; skipped when it sits on the newest
    // one, which would repeat a point.
    if (emitting && head != points_.back().position) add(head, 0.f);
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) add(it->position, now - it->time);
    return strip;
}

Bounds TrailRenderer::bounds() const { return StripBounds(StripPoints(), transform().position()); }

void TrailRenderer::Submit(DrawList& list) const {
    const auto strip = StripPoints();
    list.AddStrip(strip, false, {sortingOrder(), Material::kQueueTransparent});
}

}  // namespace vexa
