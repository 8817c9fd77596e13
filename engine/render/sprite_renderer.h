#pragma once
// Shows a sprite in the world at its object's place, sized by the sprite's pixels per unit and the
// object's scale, tinted by `color`. Flips mirror the picture around the pivot.
#include "engine/math/color.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace vexa {

class SpriteRenderer : public Renderer {
public:
    SpritePtr sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    // The picture's bottom-left, bottom-right, top-right and top-left corners in the world (flips applied).
    std::array<Vec3, 4> WorldCorners() const;
    Bounds bounds() const override;
    void Submit(DrawList& list) const override;
    void DumpState(nlohmann::json& out) const override;
};

}  // namespace vexa
