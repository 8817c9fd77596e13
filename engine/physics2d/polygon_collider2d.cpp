/*
 * Feeds an outline of corner points to the 2D physics as convex pieces. Setting points only stores
 * them and marks the shape changed; the cutting happens in BuildShapes, which shifts each corner
 * by the collider's offset and appends one polygon per piece to the caller's list.
 */
#include "engine/physics2d/polygon_collider2d.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/physics2d/convex_decomposition.h"

namespace vexa {

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    MarkShapeChanged();
}

namespace {
// Cutting costs grow with the cube of the corners; longer outlines are kept as their hull.
constexpr size_t kMaxCutCorners = 256;
}  // namespace

void PolygonCollider2D::BuildShapes(std::vector<ShapePiece>& out) const {
    std::vector<Vec2> outline;
    outline.reserve(points_.size());
    for (Vec2 p : points_) outline.push_back(p + offset());
    // An outline of 257 corners is replaced by its hull and loses its dents; one of 256 is still
    // cut as drawn.
    if (outline.size() > kMaxCutCorners) {
        Log::Warning("physics2d: the outline of '" + name() + "' has " + std::to_string(outline.size()) +
                     " corners; it is simplified to its convex hull");
        outline = ConvexHull(std::move(outline), 1e-6f);
    }
    ConvexSplit split = SplitIntoConvex(outline, ShapePiece::kMaxPoints);
    if (split.crossed) Log::Warning("physics2d: the outline of '" + name() + "' crosses itself; its shape is approximate");
    // An outline without points gives no shape and no warning.
    if (split.pieces.empty() && !points_.empty())
        Log::Warning("physics2d: the outline of '" + name() + "' has no area; it has no shape");
    for (const auto& piece : split.pieces) out.push_back(ShapePiece::Polygon(piece));
}

void PolygonCollider2D::DumpShape(nlohmann::json& out) const {
    out["pointCount"] = points_.size();
}

}  // namespace vexa
