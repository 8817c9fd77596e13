#pragma once
// The lamp's water (tagged "Finish"): every colour drop counts, and the water blends over 1.5 s to
// the average of all the drops so far.
#include <array>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/render/sprite_renderer.h"

namespace pombo {

class LL_Main;

class LL_Water : public vexa::Component {
public:
    vexa::Ref<LL_Main> mainScript;
    vexa::Ref<vexa::SpriteRenderer> sprite;
    int dropCount = 0;
    std::array<vexa::Color, 4> colors{};
    std::array<int, 4> paintColorIndex{};
    float actualTime = 0;
    bool combine = false;
    float combineTime = 1.5f;
    vexa::Color actualColor = vexa::Color::White();
    vexa::Color colorResult = vexa::Color::White();

    void Awake() override;
    void Start() override;
    void Update() override;

    // −1 (a pipette that has not been in a pot) and unknown indices add nothing.
    void CombineSolution(int colorIndex);

    // The average of the drops so far, alpha 1.
    static vexa::Color Average(const std::array<vexa::Color, 4>& colors, const std::array<int, 4>& drops, int dropCount);
};

}  // namespace pombo
