#pragma once
// What a paint stamp looks like: an alpha mask, a colour, a size and an edge hardness. A value type:
// copy it, change it, hand it to a PaintCanvas.
#include "engine/math/color.h"
#include "engine/math/math.h"
#include "engine/render/texture.h"

namespace vexa {

struct Brush {
    // Only the mask's alpha is used, stretched over the stamp's square. Null: DefaultStamp().
    TexturePtr stamp;
    // Straight colour; its alpha is the stamp's opacity.
    Color color = Color::Black();
    // The stamp's radius in uv units (0.05 covers a tenth of the texture's width and height), so a brush
    // looks the same on any canvas size. Clamped to kMinScale..kMaxScale.
    float scale = 0.05f;
    // 0 keeps the mask's soft edge; towards 1 the edge sharpens until every covered pixel is full.
    float hardness = 0.f;
    // Erasing puts back the canvas's base picture under the stamp instead of the colour.
    bool erase = false;

    static constexpr float kMinScale = 1e-4f;
    static constexpr float kMaxScale = 4.f;

    Brush() = default;
    Brush(Color color_, float scale_, float hardness_ = 0.f) : color(color_), scale(scale_), hardness(hardness_) {}
    Brush WithErase(bool on = true) const;

    float clampedScale() const;
    // How much of the stamp lands where the mask has alpha `maskAlpha` (0..1), hardness applied:
    // min(1, maskAlpha * coverageGain()).
    float Coverage(float maskAlpha) const;
    float coverageGain() const;
    const TexturePtr& mask() const;

    // A soft white disc (procedural, shared: do not edit it).
    static const TexturePtr& DefaultStamp();
};

}  // namespace vexa
