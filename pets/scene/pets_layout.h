#pragma once
// Sizes and places of the pets game's screens, in reference pixels (1080 x 1920), and its camera poses.
#include "engine/math/math.h"

namespace pombo::pets_layout {

inline constexpr int kScreensOrder = 10;
inline constexpr int kPopupOrder = 20;
inline constexpr float kButton = 190;
inline constexpr float kButtonFont = 44;
inline constexpr float kTopRow = -120;
inline constexpr vexa::Vec2 kWideButton{300, 150};
inline constexpr vexa::Vec2 kPaletteCell{140, 140};
inline constexpr int kPaletteColumns = 6;
inline constexpr float kPaletteHeight = 560;
// The stroke sizes stand in a column left of the pet, between the painter's hint and the palette.
inline constexpr float kStrokeButton = 150;
inline constexpr float kStrokeStep = 165;
inline constexpr float kStrokeColumnX = 105;
inline constexpr float kStrokeColumnY = 1035;
inline constexpr vexa::Vec2 kCollectionCell{230, 230};
inline constexpr int kCollectionColumns = 4;

// The home view looks at the pet; the bath view stands back and higher so the brush's rest shows.
inline constexpr vexa::Vec3 kHomeCamera{0, 1.0f, -3.6f};
inline constexpr vexa::Vec3 kHomeLookAt{0, 0.8f, 0};
inline constexpr vexa::Vec3 kBathCamera{0, 2.5f, -7.2f};
inline constexpr vexa::Vec3 kBathLookAt{0, 2.2f, 0};
inline constexpr vexa::Vec3 kBrushStart{0.9f, 1.2f, -1.2f};

}  // namespace pombo::pets_layout
