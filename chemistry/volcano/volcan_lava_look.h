#pragma once
// How the volcano's material is drawn: the model picture ("_Main"), the child's paint over it (the
// paint canvas's texture, which it shows as the main texture), and the lava ("_Lava") wherever the
// lava mask ("_DisolveTex") is brighter than the dissolve amount ("_Dis"), so lowering "_Dis" lets the
// lava run down the slopes. Painters with shaders compute it per pixel; for the others the picture is
// composed on the CPU and kept until an input changes.
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace pombo {

struct VolcanLavaShader {
    static constexpr const char* kName = "Pombo/VolcanLava";
    static constexpr const char* kMain = "_Main";
    static constexpr const char* kDissolveTexture = "_DisolveTex";
    static constexpr const char* kDissolve = "_Dis";
    static constexpr const char* kLava = "_Lava";
    static constexpr const char* kPaint = vexa::Material::kMainTex;
    // "_Dis" at which no lava shows at all.
    static constexpr float kNoLava = 1.f;
    // Width of the lava's soft front, in mask units.
    static constexpr float kFrontWidth = 0.03f;
};

// Makes the look available to renderers (idempotent).
void RegisterVolcanLavaEffect();

// Writes the composed picture into `out`, at the model's size. Textures of other sizes are sampled
// at the same uv; a missing paint or mask adds nothing.
void ComposeVolcanLava(const vexa::Texture& model, const vexa::Texture* paint, const vexa::Texture* mask, float dissolve,
                       vexa::Color lava, vexa::Texture& out);

// The look of one material, composed again only when its inputs changed.
vexa::SurfaceLook ResolveVolcanLava(const vexa::Material& material);

}  // namespace pombo
