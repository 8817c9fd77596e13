#pragma once
// A line through points, drawn as a ribbon that faces the camera. Width and colour run from the
// start values at the first point to the end values at the last.
#include <vector>

#include "engine/math/color.h"
#include "engine/render/render_system_draw_list.h"
#include "engine/render/renderer.h"

namespace vexa {

class LineRenderer : public Renderer {
public:
    bool useWorldSpace = true;  // else the points are in the object's local space
    bool loop = false;          // joins the last point back to the first
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }
    const std::vector<Vec3>& positions() const { return positions_; }
    // Out of range: ignored (set) or the origin (get).
    void SetPosition(int index, Vec3 position);
    Vec3 GetPosition(int index) const;

    // The points in the world with their widths and colours.
    std::vector<StripPoint> StripPoints() const;
    Bounds bounds() const override;
    void Submit(DrawList& list) const override;

private:
    std::vector<Vec3> positions_;
};

}  // namespace vexa
