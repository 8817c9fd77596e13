#pragma once
// The solutions stage: ten portions of water and ten of oil, each press pouring a drop, raising its
// level, counting on its button and wobbling it; after all twenty the continue button shows.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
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
    vexa::Ref<vexa::Text> waterCount;  // "3 de 10" on each button (optional)
    vexa::Ref<vexa::Text> oilCount;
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

    static std::string CountText(int value, int maxValue);

    void Awake() override;
    void Start() override;
    void WaterPress();
    void OilPress();

private:
    // One portion: the drop, the sound, the wobble, the level and the press count.
    void Pour(const vexa::Template& drop, ScalingAnim* wobble, int& value, int maxValue, vexa::Transform* level,
              float minY, float maxY, float& levelY);
    void ShowCounts();
};

}  // namespace pombo
