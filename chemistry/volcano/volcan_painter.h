#pragma once
// Painting on the volcano with the finger: every frame the finger is down, the point under it is
// painted on the mesh it hits, and a fast stroke is filled in with points between the last frame's
// position and this one so that it stays a line.
#include <array>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/ray.h"
#include "engine/paint/brush.h"
#include "engine/paint/paint_canvas.h"
#include "engine/physics3d/raycast_hit.h"
#include "engine/render/camera.h"

namespace pombo {

class VolcanPainter : public vexa::Component {
public:
    // How a hit is handed to the paint canvas.
    enum MethodType { kAtHit = 0, kAtWorldPoint = 1, kNearestTriangle = 2, kAtTextureCoord = 3 };
    enum class PaintResult { NothingHit, Painted, Failed };

    static constexpr float kMaxFilledStroke = 500.f;    // pixels a frame; longer jumps are not filled in
    static constexpr float kZeroPointSquared = 1e-10f;  // a point this close to zero marks "no stroke"

    vexa::Ref<vexa::PaintCanvas> volqui;  // the canvas last hit
    vexa::Ref<vexa::Camera> cam;          // empty: the main camera
    vexa::Ray ray;
    vexa::RaycastHit hitInfo;
    std::array<vexa::Color, 3> brushColorsh{};
    vexa::Brush brush;
    int useMethodType = kAtHit;
    bool erase = false;
    vexa::Ref<vexa::AudioSource> audioS;  // the looping painting sound, on this object
    float minDistanceToSubPaint = 20.f;   // pixels
    float pointerDistance = 0;
    vexa::Vec2 lastMousePos{0, 0};
    vexa::Vec2 actualMousePos{0, 0};
    vexa::Vec2 subDivisionValue{0, 0};  // the step between fill-in points
    vexa::Vec2 subDivisionPos{0, 0};    // the fill-in point being painted
    int subDivitions = 0;

    void Awake() override;
    void Update() override;

    // The points painted between two positions of a stroke, in order (none when the stroke is short
    // enough, or too long, to be filled).
    static std::vector<vexa::Vec2> SubPaintPoints(vexa::Vec2 from, vexa::Vec2 to, float minDistance);
    // Casts a ray through the screen point and paints the canvas it hits.
    PaintResult PaintAtScreenPoint(vexa::Vec2 screenPoint);
    // Paint operations handed to canvases since the painter was made (benchmarks, tests).
    int paintCalls() const { return paintCalls_; }

private:
    void Stroke(vexa::Vec2 touch);
    bool PaintOn(vexa::PaintCanvas& canvas, const vexa::RaycastHit& hit);
    vexa::Camera* Camera() const;
    int paintCalls_ = 0;
};

}  // namespace pombo
