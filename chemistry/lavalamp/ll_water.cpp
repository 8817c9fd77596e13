/*
 * Blends the water towards the average of its drops. CombineSolution counts a drop, works out the
 * new target and restarts the blend; Update moves the sprite's colour there and then hands the
 * finished colour to the main script.
 */
#include "chemistry/lavalamp/ll_water.h"

#include "chemistry/lavalamp/ll_main.h"
#include "engine/core/time.h"
#include "engine/math/math.h"

namespace pombo {

void LL_Water::Awake() {
    if (!sprite) sprite = vexa::Ref<vexa::SpriteRenderer>(GetComponent<vexa::SpriteRenderer>());
}

void LL_Water::Start() {
    if (auto* s = sprite.get()) s->color = vexa::Color::White();
}

// dropCount must equal the sum of drops. Two drops of (1, 0, 0) and one of (0, 0, 1) give about
// (0.67, 0, 0.33).
vexa::Color LL_Water::Average(const std::array<vexa::Color, 4>& colors, const std::array<int, 4>& drops, int dropCount) {
    if (dropCount <= 0) return vexa::Color::White();
    float r = 0, g = 0, b = 0;
    for (size_t i = 0; i < colors.size(); ++i) {
        r += colors[i].r * drops[i];
        g += colors[i].g * drops[i];
        b += colors[i].b * drops[i];
    }
    float n = static_cast<float>(dropCount);
    return {r / n, g / n, b / n, 1.f};
}

void LL_Water::CombineSolution(int colorIndex) {
    if (colorIndex < 0 || colorIndex >= static_cast<int>(colors.size())) return;
    // Starting from the colour now on screen lets a drop in mid-blend change the target without a
    // jump.
    if (auto* s = sprite.get()) actualColor = s->color;
    ++dropCount;
    ++paintColorIndex[colorIndex];
    colorResult = Average(colors, paintColorIndex, dropCount);
    actualTime = 0;
    combine = true;
}

void LL_Water::Update() {
    if (!combine) return;
    actualTime += vexa::Time::deltaTime();
    if (auto* s = sprite.get()) s->color = vexa::Color::Lerp(actualColor, colorResult, vexa::Mathf::Clamp01(actualTime / combineTime));
    if (actualTime >= combineTime) {
        combine = false;
        if (auto* m = mainScript.get()) m->NewColor(colorResult);
    }
}

}  // namespace pombo
