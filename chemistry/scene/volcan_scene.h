#pragma once
// "Assets/Scenes/Chemistry/Volcan.vexa": the tablet stage, the volcano stage (model, paint and
// thermometer), the eruption and the shared end-of-experiment screens.
#include <array>

#include "engine/math/math.h"
#include "engine/render/texture.h"

namespace vexa {
class Scene;
}

namespace pombo {

void BuildVolcanScene(vexa::Scene& scene);

// The scene's tuning, in one place. World units: the camera shows 10.8 x 19.2 (one unit is 100
// screen pixels).
struct VolcanSceneTuning {
    static constexpr float kCameraSize = 9.6f;
    static constexpr int kTabletsPerKind = 3;
    // Tablet kinds 0..2 and the three paints.
    static constexpr std::array<vexa::Rgba8, 3> kTabletColors{vexa::Rgba8::FromHex(0xFF4B4BFF), vexa::Rgba8::FromHex(0xFFE03AFF),
                                                               vexa::Rgba8::FromHex(0x3D7CF5FF)};
    static constexpr std::array<vexa::Rgba8, 3> kPaintColors{vexa::Rgba8::FromHex(0x5CD65CFF), vexa::Rgba8::FromHex(0x9B5DE5FF),
                                                              vexa::Rgba8::FromHex(0xFF70C9FF)};
    static constexpr float kTabletFriction = 0.5f;
    static constexpr float kTabletBounciness = 0.25f;
    static constexpr float kTabletPixelsPerUnit = 150.f;  // 120 x 72 pixels: 0.8 x 0.48 units

    // The painting.
    static constexpr float kMinDistanceToSubPaint = 24.f;  // screen pixels
    static constexpr int kUseMethodType = 0;               // at the ray hit
    static constexpr float kBrushScale = 0.04f;
    static constexpr int kPaintTextureSize = 256;

    // The thermometer's slider runs over this range.
    static constexpr float kSliderMin = 0.f;
    static constexpr float kSliderMax = 1.f;

    // Where the stages are.
    static constexpr vexa::Vec3 kStageVolcano{0.8f, -2.6f, 0.f};
    static constexpr vexa::Vec2 kStageVolcanoSize{6.4f, 4.8f};
    static constexpr float kVolcanoPartStartX = 3.f;  // slides in from here to 0
    static constexpr vexa::Vec3 kVolcanPosition{0.f, -2.7f, 0.f};
    static constexpr vexa::Vec3 kVolcanScale{3.f, 4.f, 3.f};
    static constexpr float kVolcanTilt = -18.f;  // degrees about x: the crater leans towards the camera
    static constexpr vexa::Vec3 kCharacterPosition{-3.7f, -7.2f, -0.5f};

    // The eruption's particles run in a space this much smaller than the world, so the speeds of the
    // eruption tuning (5 to 20) throw lava a few units high; sizes are scaled by their life modules.
    static constexpr float kParticleSpaceScale = 0.35f;
    static constexpr float kColumnSizeScale = 0.1f;  // big, glowing blobs of lava rather than specks of smoke
    static constexpr float kBoomSizeScale = 0.3f;

    static constexpr float kClosingTrackVolume = 0.8f;
    // Camera shake strength per unit of magnitude (the eruption asks for magnitudes 2 and 10).
    static constexpr vexa::Vec3 kShakePositionInfluence{0.04f, 0.04f, 0.f};
    static constexpr vexa::Vec3 kShakeRotationInfluence{0.f, 0.f, 0.25f};
};

}  // namespace pombo
