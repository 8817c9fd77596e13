#pragma once
// The colours the toys are painted in: the palette's game colours under their names, and the few
// the toys add (ink for eyes and wheels, wood, grey metal).
#include "engine/math/rgba8.h"
#include "engine/render/palette.h"

namespace pombo::reziziv::toy_colors {

inline constexpr vexa::Rgba8 kWhite = vexa::palette::kWhite;
inline constexpr vexa::Rgba8 kInk = vexa::Rgba8::FromHex(0x2D2A4AFF);
inline constexpr vexa::Rgba8 kWood = vexa::Rgba8::FromHex(0xC98A4BFF);
inline constexpr vexa::Rgba8 kGrey = vexa::Rgba8::FromHex(0xB8C0CCFF);
inline constexpr vexa::Rgba8 kRed = vexa::palette::kGameColors[0];
inline constexpr vexa::Rgba8 kOrange = vexa::palette::kGameColors[1];
inline constexpr vexa::Rgba8 kYellow = vexa::palette::kGameColors[2];
inline constexpr vexa::Rgba8 kGreen = vexa::palette::kGameColors[3];
inline constexpr vexa::Rgba8 kCyan = vexa::palette::kGameColors[4];
inline constexpr vexa::Rgba8 kBlue = vexa::palette::kGameColors[5];
inline constexpr vexa::Rgba8 kPurple = vexa::palette::kGameColors[6];
inline constexpr vexa::Rgba8 kPink = vexa::palette::kGameColors[7];

}  // namespace pombo::reziziv::toy_colors
