#pragma once
// Lays one brush stamp into a picture at a uv point (v = 0 at the bottom row, as mesh uv). Painting
// blends the brush colour by coverage (straight alpha "over"); erasing blends back towards the base
// picture, which must have the target's size.
#include "engine/math/math.h"
#include "engine/paint/brush.h"
#include "engine/render/texture.h"

namespace vexa {

// The pixel rectangle a stamp touches, clipped to the picture (empty when it misses the picture).
struct StampRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half open: [x0, x1) x [y0, y1)
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

class StampPainter {
public:
    static StampRect Footprint(const Texture& target, Vec2 uv, const Brush& brush);
    // False when the stamp falls wholly outside the picture, the uv is not finite, or an erase has no
    // base of the right size; the picture is then left alone.
    static bool Apply(Texture& target, const Texture* base, Vec2 uv, const Brush& brush);
};

}  // namespace vexa
