#pragma once
// The viewer's lens as a drawing step: an eye's picture is laid over its half of the screen through a
// grid whose texture points follow a barrel distortion (which the headset's lens undoes), darkened
// toward the lens edge. Lens units: 0 at the lens centre, 1 at half the rectangle's height, y up.
#include <vector>

#include "engine/math/math.h"
#include "engine/render/painter.h"

namespace vexa {

struct VrLensSettings {
    float k1 = 0.22f;  // radial terms: a point at radius r shows the picture at r (1 + k1 r^2 + k2 r^4)
    float k2 = 0.24f;
    float vignetteInner = 0.8f;  // fading to black from this radius...
    float vignetteOuter = 1.1f;  // ...to this one
    int gridCells = 32;          // per side of each eye's grid
};

class VrLens {
public:
    explicit VrLens(const VrLensSettings& settings);

    float Distortion(float radius) const;
    // The point of the eye's picture (lens units) shown at `lensPoint`; the picture's top and bottom
    // edge centres stay where they are, so the view keeps its vertical field.
    Vec2 SourceOf(Vec2 lensPoint) const;
    // 1 in the middle to 0 at the lens edge.
    float Vignette(Vec2 lensPoint) const;
    // Triangles drawing a picture of the rectangle's size onto `rect` (painter pixels, y down).
    void AppendMesh(const ClipRect& rect, std::vector<PaintVertex>& out) const;

private:
    VrLensSettings settings_;
    float fit_ = 1.f;  // 1 / Distortion(1)
};

}  // namespace vexa
