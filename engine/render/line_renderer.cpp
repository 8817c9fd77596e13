/*
 * Turns a list of points into a ribbon. StripPoints moves them to world space and gives each its
 * width and colour; bounds and Submit both build on its result, so the box and the drawing agree.
 */
#include "engine/render/line_renderer.h"

#include "engine/core/transform.h"
#include "engine/render/material.h"

namespace vexa {

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index >= 0 && index < positionCount()) positions_[index] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[index] : Vec3(0.f);
}

std::vector<StripPoint> LineRenderer::StripPoints() const {
    std::vector<StripPoint> points;
    points.reserve(positions_.size());
    const Mat4 toWorld = useWorldSpace ? Mat4(1.f) : transform().localToWorldMatrix();
    const int n = positionCount();
    for (int i = 0; i < n; ++i) {
        // Runs by point index, not by distance: with five points the second gets 1 / 4 = 0.25. A
        // single point takes the start values, which also avoids dividing by zero.
        const float t = n > 1 ? static_cast<float>(i) / (n - 1) : 0.f;
        points.push_back({Vec3(toWorld * Vec4(positions_[i], 1.f)), Mathf::Lerp(startWidth, endWidth, t),
                          Color::Lerp(startColor, endColor, t)});
    }
    return points;
}

Bounds LineRenderer::bounds() const { return StripBounds(StripPoints(), transform().position()); }

void LineRenderer::Submit(DrawList& list) const {
    const auto points = StripPoints();
    list.AddStrip(points, loop, {sortingOrder(), Material::kQueueTransparent});
}

}  // namespace vexa
