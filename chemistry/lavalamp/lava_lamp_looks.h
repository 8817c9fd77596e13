#pragma once
// The lava lamp's two shaders, as material effects the renderer resolves:
//  - "LavaLamp": warm oil with blobs of lava in "_MainColor" rising and sinking. Four blob groups
//    move at "_Speed1".."_Speed4" once those are set (the lava has started), else at the start-up
//    "Speed1".."Speed4". The picture moves with scaled time.
//  - "LavaLampPipette": a glass pipette with a rubber bulb, filled from the tip up to "_FillValue"
//    (0..1) with "_Colorsh".
// Painters with shaders draw both per pixel; the others get the pictures made here.
#include <string>

#include "engine/math/color.h"
#include "engine/render/material.h"

namespace pombo::lavalamp {

inline constexpr const char* kLavaShader = "LavaLamp";
inline constexpr const char* kPipetteShader = "LavaLampPipette";

// Registers both effects; calling it again changes nothing.
void RegisterLavaLampLooks();

// The speed a blob group (0..3) moves at for this material.
float BlobSpeed(const vexa::Material& lavaMaterial, int group);
// Pictures behind the effects, for a given moment (seconds) and fill.
vexa::TexturePtr DrawLava(vexa::Color lavaColor, const float speeds[4], float seconds, int width, int height);
vexa::TexturePtr DrawPipette(float fill, vexa::Color liquid);

}  // namespace pombo::lavalamp
