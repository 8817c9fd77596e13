#pragma once
// The lava lamp's screens: the button that starts the lava, and the ending (the finish button 5 s
// after the lava, then the finish screen and the menu).
#include "chemistry/common/experiment_screen_flow.h"

namespace pombo {

class LL_UIManager : public ExperimentScreenFlow {
public:
    vexa::Ref<vexa::GameObject> continueToExplotionBtn;  // starts the lava ("StartFinalEffect")
    vexa::Ref<vexa::GameObject> finishButton;            // "FinishBtn", shown after the lava has run
    vexa::Ref<vexa::GameObject> finishUI;                // the finish screen
    vexa::Ref<vexa::GameObject> menuUI;                  // the end-of-experiment menu
    float timeBeforeNag = 0.3f;                          // from the finish screen to the menu

    static constexpr float kFinishButtonDelay = 5.f;

    LL_UIManager();
    void Awake() override;

    void ReturnVavurOdizezuro() { BackToChemistry(); }
    // A tablet went into the lamp: the lava can start.
    void ContinueToExplotion();
    // The lava has started: the experiment has ended.
    void FinishGame();
    void FinishBtn();

protected:
    ExperimentAnalyticsBase* experimentAnalytics() const override;

private:
    vexa::Sequence ShowFinishButtonLater();
    vexa::Sequence ShowMenuLater();
    bool finishShown_ = false;
};

}  // namespace pombo
