#pragma once
// The slime scene's layout and the values the scene gives its components, in one place. World units:
// the camera shows 10 units from top to bottom (192 screen pixels each), x from -2.8 to 2.8.
#include <array>

#include "engine/math/color.h"
#include "engine/math/math.h"
#include "engine/render/palette.h"

namespace pombo::slime {

inline constexpr float kPixelsPerUnit = 192.f;
inline constexpr float kCameraHalfHeight = 5.f;
inline constexpr float kBackgroundOverscan = 1.15f;  // the camera shake never shows an edge

// ---- the counter the glass slides on; drops that miss it splash there ----
inline constexpr float kCounterTop = -3.6f;
inline constexpr vexa::Vec2 kFloorCenter{0.f, -3.78f};
inline constexpr vexa::Vec2 kFloorSize{8.f, 0.3f};

// ---- bottles ----
inline constexpr vexa::Vec2 kBottleA{-1.f, 2.55f};
inline constexpr vexa::Vec2 kBottleB{1.f, 2.55f};
inline constexpr vexa::Vec2 kBottleSize{1.15f, 1.98f};    // picture and tap area
inline constexpr float kDropSpawnBelowBottle = 1.1f;        // from the bottle's centre down to the spout
inline constexpr float kDropRadius = 0.12f;
inline constexpr int kDropBackSortingOrder = 5;             // behind the bottle until it has left the spout
inline constexpr int kBottleSortingOrder = 10;

// ---- the glass: its track, size and contents ----
inline constexpr float kGlassBottom = kCounterTop;
inline constexpr vexa::Vec2 kGlassSize{1.5f, 2.1f};
inline constexpr vexa::Vec2 kGlassMouthSize{1.3f, 0.3f};    // the "Finish" trigger just inside the rim
inline constexpr float kLiquidWidth = 1.3f;
inline constexpr float kLiquidHeight = 1.8f;                // hidden below the counter while the glass is empty
inline constexpr int kLiquidSortingOrder = 7;
inline constexpr int kGlassSortingOrder = 9;
inline constexpr int kCounterSortingOrder = 12;
inline constexpr vexa::Color kPlainMixColor{0.7f, 0.8f, 1.f, 0.6f};

// ---- the two solutions ----
inline constexpr vexa::Color kSolutionAColor = vexa::Color::FromRgba8(vexa::palette::kPrimary);
inline constexpr vexa::Color kSolutionBColor = vexa::Color::FromRgba8(vexa::palette::kAccent);

// ---- the colour stage ----
inline constexpr std::array<vexa::Rgba8, 6> kSlimeColors = {
    vexa::palette::kGameColors[0], vexa::palette::kGameColors[2], vexa::palette::kGameColors[3],
    vexa::palette::kGameColors[5], vexa::palette::kGameColors[6], vexa::palette::kGameColors[7],
};
inline constexpr float kCombinerOffscreenRise = 6.f;
inline constexpr vexa::Vec2 kCombinerAt{0.f, 2.35f};
inline constexpr vexa::Vec2 kColorDropStart{0.f, 1.15f};
inline constexpr float kColorDropLandY = -2.25f;
inline constexpr float kColorDropFallSeconds = 0.7f;
inline constexpr float kColorDropMeltSeconds = 0.25f;

// ---- the shake stage: the stirring pipette's 14 places (x, y, z angle) ----
inline constexpr vexa::Vec3 kPipetteRest{2.15f, -2.55f, 18.f};
// The tip leans towards the middle so it stays in the glass.
inline constexpr std::array<vexa::Vec3, 14> kPipettePositions = {{
    {-0.30f, -2.05f, 12.f}, {0.28f, -2.12f, -10.f}, {-0.22f, -1.98f, 6.f},  {0.32f, -2.08f, -14.f},
    {-0.34f, -2.15f, 14.f}, {0.18f, -2.00f, -5.f},  {-0.10f, -2.12f, 3.f},  {0.30f, -1.98f, -12.f},
    {-0.32f, -2.08f, 12.f}, {0.24f, -2.15f, -8.f},  {-0.18f, -2.00f, 9.f},  {0.34f, -2.10f, -14.f},
    {-0.26f, -2.05f, 10.f}, {0.f, -2.00f, 0.f},
}};

// ---- the result ----
inline constexpr vexa::Vec2 kSlimeAt{0.f, kCounterTop - 0.04f};
inline constexpr vexa::Vec2 kCharacterAt{-2.05f, kCounterTop - 0.04f};
inline constexpr float kCharacterScale = 0.75f;

// ---- screens (reference pixels) ----
inline constexpr int kStageCanvasOrder = 10;
inline constexpr int kMessageCanvasOrder = 55;  // above the shared menus' finish screen
inline constexpr float kTitleBand = 300.f;

}  // namespace pombo::slime
