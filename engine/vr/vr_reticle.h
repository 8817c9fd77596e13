#pragma once
// The gaze pointer of the viewer: a small ring at the middle of each eye's view, where the head looks.
#include <vector>

#include "engine/math/math.h"
#include "engine/render/painter.h"

namespace vexa {

struct VrReticleStyle {
    float radius = 14.f;    // logical screen pixels, to the ring's middle
    float thickness = 4.f;
    Rgba8 color{255, 255, 255, 230};
    float outline = 1.5f;  // a dark edge each side, so the ring shows on light walls too
    Rgba8 outlineColor{0, 0, 0, 150};
    int segments = 32;
};

class VrReticle {
public:
    // Triangles of the ring around `centre` (painter pixels), its dark edge first.
    static void AppendRing(Vec2 centre, const VrReticleStyle& style, std::vector<PaintVertex>& out);
};

}  // namespace vexa
