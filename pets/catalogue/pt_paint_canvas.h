#pragma once
// A pet's painting canvas: the paint kit's canvas, which also hands out the texture holding the
// painted skin for saving.
#include "engine/paint/paint_canvas.h"

namespace pombo {

class PT_PaintCanvas : public vexa::PaintCanvas {
public:
    const vexa::TexturePtr& GetRenderTexturePaint() { return paintTexture(); }
};

}  // namespace pombo
