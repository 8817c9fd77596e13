#pragma once
// Blends the main colour of a material (every renderer sharing it changes with it).
#include "engine/render/material.h"
#include "ui/animated/color_change_ac.h"

namespace pombo {

class ElementMaterialColorChangeAC : public ColorChangeAC {
public:
    vexa::MaterialPtr material;

protected:
    void ApplyValue(const vexa::Color& color) override;
    // Without a material there is nothing to play or stop.
    bool CanAnimate() const override { return material != nullptr; }
};

}  // namespace pombo
