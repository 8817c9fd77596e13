#pragma once
// The volcano's screens: the counter of tablets still missing, and the ending (the character's final
// message, the finish screen with the closing track, then the end-of-experiment menu). The ways out
// (restart, back to chemistry, back to the app) come from the shared experiment flow.
#include <array>
#include <vector>

#include "chemistry/common/experiment_screen_flow.h"
#include "engine/anim/animator.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

namespace pombo {

class Vol_UIManager : public ExperimentScreenFlow {
public:
    static inline vexa::Ref<Vol_UIManager> instace;

    std::vector<vexa::Ref<vexa::Image>> alphaImg;  // shaped buttons: taps count only on their picture
    vexa::Ref<vexa::Animator> tabletCount;
    int actualTabletNubmer = 0;
    vexa::Ref<vexa::Image> tabletNumber;
    vexa::Ref<vexa::GameObject> tabletsTitle;  // "¡Mete 4 pastillas…!": only while some are missing
    std::array<vexa::SpritePtr, 4> spriteNumbers;  // "1" to "4"
    vexa::Ref<vexa::GameObject> finishUIGO;
    vexa::Ref<vexa::GameObject> menuUI;
    std::array<vexa::Ref<vexa::GameObject>, 3> finalMessages;

    static constexpr float kAlphaHitThreshold = 0.8f;
    static constexpr float kNumberSwapDelay = 1.f / 12.f;  // the counter's "Change" turns half-way here
    static constexpr float kWaitBeforeMessage = 3.f;
    static constexpr float kWaitBeforeFinishScreen = 2.5f;
    static constexpr float kWaitBeforeMenu = 1.4f;
    static constexpr int kTabletsToFill = 4;

    Vol_UIManager();

    void Awake() override;
    void Start() override;

    void ReturnChemistryApp() { BackToChemistry(); }
    // Shows how many tablets are still missing for `num` tablets inside.
    void ChangeNum(int num);
    // The ending for final message `index` (0 weak, 1 happy, 2 burnt).
    void Finish(int index);
    bool finishing() const { return finishing_; }

protected:
    ExperimentAnalyticsBase* experimentAnalytics() const override;

private:
    vexa::Sequence ShowNumberAfterSwap(int spriteIndex);
    void ShowNumber(int spriteIndex);
    vexa::Sequence Ending(int index);
    bool finishing_ = false;
};

}  // namespace pombo
