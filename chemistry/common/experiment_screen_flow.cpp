/*
 * Turns menu taps into a single departure. Restart, BackToChemistry and ReturnPombo all go through
 * Leave, which reports the moment to the subclass's analytics and starts a sequence that waits and
 * then changes scene. The leaving flag is shared by these paths and is not cleared here, so the
 * first way out taken wins.
 */
#include "chemistry/common/experiment_screen_flow.h"

#include "chemistry/common/chemistry_addresses.h"
#include "chemistry/common/experiment_analytics.h"
#include "services/additive_scene_switch.h"

namespace pombo {

ExperimentScreenFlow::ExperimentScreenFlow(std::string ownSceneAddress, std::string backToChemistryOperation)
    : ownAddress_(std::move(ownSceneAddress)), backToChemistryName_(std::move(backToChemistryOperation)) {}

void ExperimentScreenFlow::Awake() {
    BindMessage("RestartBtn", [this] { RestartBtn(); });
    BindMessage("Restart", [this] { Restart(); });
    BindMessage("CloseRestartAdvice", [this] { CloseRestartAdvice(); });
    BindMessage("ReturnPombo", [this] { ReturnPombo(); });
    BindMessage(backToChemistryName_, [this] { BackToChemistry(); });
}

void ExperimentScreenFlow::RestartBtn() {
    if (gameHasEnded) {
        Restart();
        return;
    }
    // Once a way out has started, the popup must not appear during the wait.
    if (!leaving_ && restartAdvice) restartAdvice->SetActive(true);
}

void ExperimentScreenFlow::Restart() { Leave(&ExperimentAnalyticsBase::Restart, Destination::OwnScene); }

void ExperimentScreenFlow::CloseRestartAdvice() {
    if (restartAdvice) restartAdvice->SetActive(false);
}

void ExperimentScreenFlow::BackToChemistry() {
    Leave(&ExperimentAnalyticsBase::QuitToChemistry, Destination::ChemistryHub);
}

void ExperimentScreenFlow::ReturnPombo() { Leave(&ExperimentAnalyticsBase::ReturnBase, Destination::App); }

void ExperimentScreenFlow::Leave(Report report, Destination destination) {
    if (leaving_) return;
    leaving_ = true;
    // Reported before the wait, so the time sent is that of the tap and leaves out the 0.2 s.
    if (ExperimentAnalyticsBase* analytics = experimentAnalytics()) (analytics->*report)();
    StartSequence(LeaveAfterWait(destination), "Leave");
}

// The destination is passed by value, so the coroutine keeps its own copy across the wait.
vexa::Sequence ExperimentScreenFlow::LeaveAfterWait(Destination destination) {
    co_await vexa::Wait(kWaitBeforeLeaving);
    switch (destination) {
        case Destination::OwnScene: AdditiveSceneSwitch::LoadSingleByAddress(ownAddress_); break;
        case Destination::ChemistryHub: AdditiveSceneSwitch::LoadSingleByAddress(chemistry::kHubAddress); break;
        case Destination::App: AdditiveSceneSwitch::ReturnToHub(); break;
    }
}

void ExperimentScreenFlow::ShowEndingTitle(int index) {
    vexa::Text* title = finishTitle.get();
    // With two titles, index -1 or 2 leaves the text as it is, and so does an empty entry.
    if (!title || index < 0 || index >= static_cast<int>(endingTitles.size())) return;
    if (!endingTitles[static_cast<size_t>(index)].empty()) title->text = endingTitles[static_cast<size_t>(index)];
}

}  // namespace pombo
