#pragma once
// The volcano model: which of the three looks it wears, the change animation (its turning point swaps
// the pictures), and the lava values of its own material instance.
#include <array>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace pombo {

class Vol_VolcanChange : public vexa::Component {
public:
    static constexpr int kModels = 3;
    static constexpr const char* kStartTrigger = "Start";

    vexa::Ref<vexa::MeshRenderer> volcanRenderer;  // taken from this object
    vexa::MaterialPtr volcanMat;                   // the renderer's own instance
    vexa::Ref<vexa::Animator> anim;                // taken from this object
    std::array<vexa::TexturePtr, kModels> volcanTextures;
    std::array<vexa::TexturePtr, kModels> volcanLavaTextures;
    int actualTexture = 0;

    void Awake() override;

    void NextTexture();
    void PrevTexture();
    // Called by the change animation at its turning point.
    void ChangeVolcanTexture();

private:
    void StartChange();
};

}  // namespace pombo
