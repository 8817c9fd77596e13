/*
 * Handles the two pour buttons. WaterPress and OilPress turn away a liquid that is already full
 * and pass their own counter, level and heights to Pour, which does the shared work and raises the
 * counter through a reference.
 */
#include "chemistry/lavalamp/ll_water_oil.h"

#include <algorithm>

#include "chemistry/lavalamp/ll_main.h"
#include "chemistry/lavalamp/ll_sound_manager.h"
#include "engine/math/math.h"

namespace pombo {

void LL_WaterOil::Awake() {
    BindMessage("WaterPress", [this] { WaterPress(); });
    BindMessage("OilPress", [this] { OilPress(); });
}

void LL_WaterOil::WaterPress() {
    if (waterVal >= maxWaterVal) return;
    Pour(dropWaterPrefab, waterScale.get(), waterVal, maxWaterVal, waterSprite.get(), minWaterValY, maxWaterValY, waterValY);
}

void LL_WaterOil::OilPress() {
    if (auto* m = mainScript.get()) m->SolutionClick();
    // The oil's object is switched on with the first portion, before Pour sets its height.
    if (oilVal == 0 && oilSprite) oilSprite->gameObject().SetActive(true);
    if (oilVal >= maxOilVal) return;
    Pour(dropOilPrefab, oilScale.get(), oilVal, maxOilVal, oilSprite.get(), minOilValY, maxOilValY, oilValY);
}

void LL_WaterOil::Pour(const vexa::Template& drop, ScalingAnim* wobble, int& value, int maxValue, vexa::Transform* level,
                       float minY, float maxY, float& levelY) {
    if (drop) vexa::Instantiate(drop);
    if (auto* s = soundManager.get()) s->SolutionClick();
    if (wobble) wobble->Reset();
    // Only the first call makes the character react, so the oil press calling it twice changes nothing.
    if (auto* m = mainScript.get()) m->SolutionClick();
    ++value;
    // With heights of −2 and 0 and a maximum of 10, the third portion gives −2 + 2 × 0.3 = −1.4.
    // The casts keep the division from being cut to whole numbers.
    levelY = minY + (maxY - minY) * vexa::Mathf::Clamp01(static_cast<float>(value) / static_cast<float>(maxValue));
    if (level) {
        vexa::Vec3 p = level->localPosition();
        level->SetLocalPosition({p.x, levelY, 1.f});
    }
    ShowCounts();
    // Presses on a full liquid never get here, so with both maximums at 10 the twentieth press
    // means that both are full.
    if (++totalPress >= kPressesToContinue && continueBtn) continueBtn->SetActive(true);
}

std::string LL_WaterOil::CountText(int value, int maxValue) {
    return std::to_string(std::clamp(value, 0, maxValue)) + " de " + std::to_string(maxValue);
}

void LL_WaterOil::Start() { ShowCounts(); }

void LL_WaterOil::ShowCounts() {
    if (auto* t = waterCount.get()) t->text = CountText(waterVal, maxWaterVal);
    if (auto* t = oilCount.get()) t->text = CountText(oilVal, maxOilVal);
}

}  // namespace pombo
