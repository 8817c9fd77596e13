/*
 * Shows the lamp's buttons and its ending in turn. FinishGame reports the end and shows the finish
 * button after a delay; FinishBtn swaps that button for the finish screen and brings up the menu
 * timeBeforeNag seconds later. Each sets its flag before starting its sequence, so a repeated call
 * does nothing.
 */
#include "chemistry/lavalamp/ll_ui_manager.h"

#include "chemistry/lavalamp/ll_analytics.h"
#include "chemistry/common/chemistry_addresses.h"

namespace pombo {

LL_UIManager::LL_UIManager() : ExperimentScreenFlow(chemistry::kLavaLampAddress, "ReturnVavurOdizezuro") {}

void LL_UIManager::Awake() {
    // This override replaces the base's Awake, so the base's own set-up happens only through this
    // call.
    ExperimentScreenFlow::Awake();
    BindMessage("FinishBtn", [this] { FinishBtn(); });
    BindMessage("ContinueToExplotion", [this] { ContinueToExplotion(); });
}

ExperimentAnalyticsBase* LL_UIManager::experimentAnalytics() const { return LL_Analytics::instance.get(); }

void LL_UIManager::ContinueToExplotion() {
    if (continueToExplotionBtn) continueToExplotionBtn->SetActive(true);
}

void LL_UIManager::FinishGame() {
    if (gameHasEnded) return;
    gameHasEnded = true;
    if (auto* analytics = experimentAnalytics()) analytics->EndGame();
    StartSequence(ShowFinishButtonLater(), "FinishGame");
}

vexa::Sequence LL_UIManager::ShowFinishButtonLater() {
    co_await vexa::Wait(kFinishButtonDelay);
    if (finishButton) finishButton->SetActive(true);
}

void LL_UIManager::FinishBtn() {
    // One tap is enough; a second one while the menu is on its way would only start it again.
    if (finishShown_) return;
    finishShown_ = true;
    if (finishButton) finishButton->SetActive(false);
    if (finishUI) finishUI->SetActive(true);
    StartSequence(ShowMenuLater(), "FinishBtn");
}

vexa::Sequence LL_UIManager::ShowMenuLater() {
    co_await vexa::Wait(timeBeforeNag);
    if (menuUI) menuUI->SetActive(true);
}

}  // namespace pombo
