/*
 * Offers the scene's sprites as functions, fixed ones without arguments and two that take a
 * colour, along with two ready-made drop colours.
 */
#pragma once
// The lava lamp scene's pictures, drawn once (100 pixels per world unit).
#include "engine/math/color.h"
#include "engine/render/texture.h"

namespace pombo::lavalamp {

vexa::TexturePtr TablePicture();
vexa::TexturePtr LampGlassPicture();
vexa::TexturePtr LampBasePicture();
vexa::TexturePtr LampCapPicture();
vexa::TexturePtr WaterLevelPicture();
vexa::TexturePtr OilLevelPicture();
// The alpha of `liquid` is ignored; the pot's liquid is painted opaque.
vexa::TexturePtr PotPicture(vexa::Color liquid);
vexa::TexturePtr TabletPicture();
// Uses the colour as given, alpha included.
vexa::TexturePtr DropPicture(vexa::Rgba8 color);
vexa::TexturePtr KidBodyPicture();
vexa::TexturePtr KidHeadPicture();
vexa::TexturePtr SparklePicture();

inline constexpr vexa::Rgba8 kWaterDrop = vexa::Rgba8::FromHex(0x7FC8FFFF);
inline constexpr vexa::Rgba8 kOilDrop = vexa::Rgba8::FromHex(0xFFC43DFF);

}  // namespace pombo::lavalamp
