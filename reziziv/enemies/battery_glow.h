#pragma once
// How a battery is drawn while it glows: its colours run toward a hot yellow-white as
// "_ColorIntensity" goes from 0 to 2, so a popped battery reads as charging up before it bursts.
#include "engine/render/material.h"
#include "engine/render/paint_effect.h"

namespace pombo {

struct BatteryGlowShader {
    static constexpr const char* kName = "RezIziv/BatteryGlow";
    static constexpr const char* kGlowUniform = "uGlow";
    static constexpr float kFullIntensity = 2.f;
};

// Copies the glow, 0 to 1, into the effect's uniform.
void BindBatteryGlow(const vexa::Material& material, vexa::PaintEffect& effect);

// Makes the look available to renderers (idempotent).
void RegisterBatteryGlowEffect();

}  // namespace pombo
