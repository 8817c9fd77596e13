#pragma once
// The solutions stage: ten portions of water and ten of oil, each press pouring a drop, raising its
// level and wobbling its button; after all twenty the continue button shows.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "ui/wobble/scaling_anim.h"

namespace pombo {

class LL_Main;
class LL_SoundManager;

class LL_WaterOil : public vexa::Component {
public:
    vexa::Ref<LL_Main> mainScript;
    vexa::Ref<LL_SoundManager> soundManager;
    vexa::Ref<vexa::Transform> waterSprite;
    vexa::Ref<vexa::Transform> oilSprite;
    vexa::Ref<vexa::GameObject> continueBtn;
    vexa::Ref<ScalingAnim> waterScale;
    vexa::Ref<ScalingAnim> oilScale;
    vexa::Template dropWaterPrefab;
    vexa::Template dropOilPrefab;
    float minWaterValY = 0, maxWaterValY = 0;
    float minOilValY = 0, maxOilValY = 0;
    float waterValY = 0, oilValY = 0;
    int maxWaterVal = 10;
    int maxOilVal = 10;
    int waterVal = 0;
    int oilVal = 0;
    int totalPress = 0;

    static constexpr int kPressesToContinue = 20;

    void Awake() override;
    void WaterPress();
    void OilPress();

private:
    // One portion: the drop, the sound, the wobble, the level and the press count.
    void Pour(const vexa::Template& drop, ScalingAnim* wobble, int& value, int maxValue, vexa::Transform* level,
              float minY, float maxY, float& levelY);
};

}  // namespace pombo
