#pragma once
// The slime's screens: each stage's screen in turn, the result message, the final screen and the
// shared end-of-experiment menu with its restart and ways out.
#include <array>

#include "chemistry/common/experiment_screen_flow.h"

namespace pombo {

class Sli_MainGame;

class Sli_UIManager : public ExperimentScreenFlow {
public:
    static constexpr int kMessageCount = 3;

    vexa::Ref<vexa::GameObject> menu;
    vexa::Ref<vexa::GameObject> solutionContinueBtn;
    vexa::Ref<vexa::GameObject> solutionUI;
    vexa::Ref<vexa::GameObject> colorUI;
    vexa::Ref<vexa::GameObject> shakeUI;
    vexa::Ref<vexa::GameObject> resultUI;
    std::array<vexa::Ref<vexa::GameObject>, kMessageCount> finalMessage;
    vexa::Ref<vexa::GameObject> finalUI;
    vexa::Ref<Sli_MainGame> mainGameScript;  // taken from this object at the start

    static constexpr float kResultScreenDelay = 0.4f;
    static constexpr float kFinalScreenDelay = 2.f;
    static constexpr float kMenuDelay = 1.4f;

    Sli_UIManager();
    void Awake() override;
    void Start() override;
    void DumpState(nlohmann::json& out) const override;

    void ReturnVavurOdizezuro() { BackToChemistry(); }
    // Bound to the colour stage's continue button and the result screen's button.
    void ColorContinueBtn();
    void ShowResult();

    void SolutionContinueBtn();
    void CanContinueToColor();
    void CanContinueToResult();
    // The ending: message `index` at once, the final screen 2 s later, the menu 1.4 s after that.
    void ShowMessage(int index);

protected:
    ExperimentAnalyticsBase* experimentAnalytics() const override;

private:
    vexa::Sequence ShowResultScreen();
    vexa::Sequence Ending(int index);
};

}  // namespace pombo
