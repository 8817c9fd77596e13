/*
 * Turns rectangles and sectors of the unit square into a flat triangle list, three vertices per
 * triangle with nothing shared. UnitSquareSector gives an outline that starts at its center, and
 * AddUnitFan maps it onto a rectangle and its uv range, with the first point as the hub. Calls
 * append, so a rebuild needs Clear first.
 */
#include "engine/ui/ui_mesh.h"

#include <algorithm>
#include <cmath>

namespace vexa {

void UiMesh::AddTriangle(const UiMeshVertex& a, const UiMeshVertex& b, const UiMeshVertex& c) {
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
}

void UiMesh::AddQuad(const Rect& r, const Rect& uv, Color color) {
    UiMeshVertex bl{r.min(), uv.min(), color};
    UiMeshVertex tl{{r.xMin(), r.yMax()}, {uv.xMin(), uv.yMax()}, color};
    UiMeshVertex tr{r.max(), uv.max(), color};
    UiMeshVertex br{{r.xMax(), r.yMin()}, {uv.xMax(), uv.yMin()}, color};
    AddTriangle(bl, tl, tr);
    AddTriangle(tr, br, bl);
}

void UiMesh::AddUnitFan(const std::vector<Vec2>& points, const Rect& r, const Rect& uv, Color color) {
    if (points.size() < 3) return;
    auto at = [&](Vec2 n) { return UiMeshVertex{r.min() + n * r.size(), uv.min() + n * uv.size(), color}; };
    UiMeshVertex hub = at(points[0]);
    for (size_t i = 1; i + 1 < points.size(); ++i) AddTriangle(hub, at(points[i]), at(points[i + 1]));
}

namespace {
// Where a ray from `c` (inside or on the edge of the unit square) leaves the square.
Vec2 ExitPoint(Vec2 c, float degrees) {
    Vec2 d(std::cos(degrees * kDeg2Rad), std::sin(degrees * kDeg2Rad));
    // Directions along an edge come out of cos/sin a hair off; snap them so the ray stays on the edge.
    for (int i = 0; i < 2; ++i)
        if (std::fabs(d[i]) < 1e-5f) d[i] = 0.f;
    // A unit direction has at least one component that survives the snap, so this large start
    // value is replaced by the nearest edge distance.
    float t = 1e30f;
    for (int i = 0; i < 2; ++i) {
        if (d[i] > 0.f) t = std::min(t, (1.f - c[i]) / d[i]);
        if (d[i] < 0.f) t = std::min(t, -c[i] / d[i]);
    }
    return glm::clamp(c + d * t, Vec2(0.f), Vec2(1.f));
}
}  // namespace

std::vector<Vec2> UnitSquareSector(Vec2 center, float start, float sweep) {
    constexpr float kEps = 1e-4f;
    if (std::fabs(sweep) < kEps) return {};
    // More than a full turn would cover the same area twice.
    sweep = std::clamp(sweep, -360.f, 360.f);
    const float direction = sweep < 0.f ? -1.f : 1.f;
    const float extent = std::fabs(sweep);

    std::vector<std::pair<float, Vec2>> corners;
    for (Vec2 corner : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
        Vec2 v = corner - center;
        if (glm::length(v) < kEps) continue;  // the sweep turns around this corner
        float angle = std::atan2(v.y, v.x) * kRad2Deg;
        float progress = Mathf::Repeat((angle - start) * direction, 360.f);
        // Corners at either end of the sweep are dropped because ExitPoint supplies those points.
        // Center (0,0), start 90 and sweep -90 keep only (1,1), at progress 45, giving (0,0),
        // (0,1), (1,1), (1,0).
        if (progress > kEps && progress < extent - kEps) corners.emplace_back(progress, corner);
    }
    std::sort(corners.begin(), corners.end(), [](auto& a, auto& b) { return a.first < b.first; });

    std::vector<Vec2> points{center, ExitPoint(center, start)};
    for (auto& [progress, corner] : corners) points.push_back(corner);
    points.push_back(ExitPoint(center, start + sweep));
    return points;
}

}  // namespace vexa
