#pragma once
// A trail behind a moving object: every LateUpdate it keeps the object's position once it has moved
// `minVertexDistance` from the last kept point, and forgets points older than `time` seconds (scaled
// time). Drawn like a line from the object (start width and colour) to the oldest point (end).
#include <vector>

#include "engine/math/color.h"
#include "engine/render/render_system_draw_list.h"
#include "engine/render/renderer.h"

namespace vexa {

class TrailRenderer : public Renderer {
public:
    float time = 5.f;
    float minVertexDistance = 0.1f;
    float startWidth = 0.1f;
    float endWidth = 0.f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool emitting = true;  // when false, no new points are kept; old ones still fade out

    struct Point {
        Vec3 position;
        float time;  // when it was kept
    };
    const std::vector<Point>& points() const { return points_; }
    void Clear() { points_.clear(); }

    // Kept points from the newest to the oldest, led by the object's current position.
    std::vector<StripPoint> StripPoints() const;
    Bounds bounds() const override;
    void Submit(DrawList& list) const override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    std::vector<Point> points_;  // oldest first
};

}  // namespace vexa
