#pragma once
// The lava lamp scene's tuning: places, levels, slides, colours and the tablet-count tables.
#include <array>

#include "engine/math/color.h"
#include "engine/math/math.h"

namespace pombo::lavalamp {

struct LavaLampTuning {
    // World (camera half-height 9.6: the 1080 x 1920 screen at 100 pixels per unit).
    static constexpr float kCameraSize = 9.6f;
    static constexpr float kTableTop = -5.5f;
    // The lamp's inside.
    static constexpr float kLampHalfWidth = 1.6f;
    static constexpr float kLampBottom = -4.5f;
    static constexpr float kLampTop = 4.5f;
    static constexpr float kLampHeight = kLampTop - kLampBottom;
    static constexpr float kLampCentreY = (kLampTop + kLampBottom) / 2;

    // Level sprites are as tall as the lamp; their top is the level (centre + half the height).
    static constexpr float kMinWaterValY = kLampBottom - kLampHeight / 2;           // empty
    static constexpr float kMaxWaterValY = kLampCentreY - kLampHeight / 2 + 0.2f;   // half the lamp
    static constexpr float kMinOilValY = kLampBottom - kLampHeight / 2;
    static constexpr float kMaxOilValY = kLampTop - kLampHeight / 2 - 0.6f;         // nearly full

    // Pour drops fall from above the lamp to its middle.
    static constexpr vexa::Vec3 kDropStart{0.f, 7.2f, -1.f};
    static constexpr vexa::Vec3 kDropEnd{0.f, 0.5f, -1.f};
    static constexpr float kDropSeconds = 0.55f;

    // Slides.
    static constexpr float kPipetteY = 2.6f;
    static constexpr float kPipetteInitialX = -8.f;
    static constexpr float kPipetteTarget1 = -3.4f;
    static constexpr float kPipetteTarget2 = -9.f;
    static constexpr float kTabletY = kTableTop + 0.45f;
    static constexpr float kTabletInitialX = 8.f;
    static constexpr std::array<float, 3> kTabletTargets{2.6f, 3.6f, 4.6f};

    // Colour pots down the right-hand side.
    static constexpr float kPotX = 3.8f;
    static constexpr std::array<float, 4> kPotY{3.6f, 1.6f, -0.4f, -2.4f};
    static constexpr vexa::Vec2 kPotSize{1.5f, 1.5f};

    // Tablet-count tables, index = tablets − 1.
    static constexpr std::array<float, 3> kTabletsSpeed1{0.12f, 0.22f, 0.36f};
    static constexpr std::array<float, 3> kTabletsSpeed2{0.09f, 0.18f, 0.30f};
    static constexpr std::array<float, 3> kTabletsSpeed3{0.15f, 0.26f, 0.42f};
    static constexpr std::array<float, 3> kTabletsSpeed4{0.07f, 0.15f, 0.26f};
    static constexpr std::array<float, 3> kLavaParticleSpeed{0.8f, 1.4f, 2.2f};
    static constexpr std::array<float, 3> kLavaParticleTime{4.f, 3.f, 2.4f};
    static constexpr float kParticleChangeTime = 2.f;

    static constexpr float kTrackVolume = 0.8f;
    static constexpr float kMusicVolume = 0.6f;
};

// The four pot colours: red, yellow, blue, pink.
inline const std::array<vexa::Color, 4>& PotColors() {
    static const std::array<vexa::Color, 4> colors{vexa::Color(1.f, 0.25f, 0.25f, 1.f), vexa::Color(1.f, 0.85f, 0.15f, 1.f),
                                                   vexa::Color(0.2f, 0.45f, 1.f, 1.f), vexa::Color(1.f, 0.4f, 0.8f, 1.f)};
    return colors;
}

}  // namespace pombo::lavalamp
