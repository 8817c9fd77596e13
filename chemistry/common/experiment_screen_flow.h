#pragma once
// The way every experiment ends and is left: restart (asking first while the experiment still runs),
// back to the chemistry hub, back to the app. Each way out sends its analytics moment, waits 0.2 s of
// scaled time and then loads its scene in single mode; once one has started, further taps are ignored
// so a hurried child sends one event and changes scene once.
//
// How an experiment gets its screen flow (Vol_UIManager, Sli_UIManager, LL_UIManager):
//
//   class Sli_UIManager : public ExperimentScreenFlow {
//   public:
//       Sli_UIManager() : ExperimentScreenFlow(chemistry::kSlimeAddress, "ReturnVavurOdizezuro") {}
//       void ReturnVavurOdizezuro() { BackToChemistry(); }       // the name its buttons call
//       ... its own fields and its ending (ShowMessage), which sets gameHasEnded ...
//   protected:
//       ExperimentAnalyticsBase* experimentAnalytics() const override { return Sli_Analytics::instance.get(); }
//   };
//
// The base binds "RestartBtn", "Restart", "ReturnPombo", "CloseRestartAdvice" and the back-to-chemistry
// name given to it for SendMessage (animation events, scripts); a subclass that overrides Awake must
// call ExperimentScreenFlow::Awake(). Build the buttons and the popup with BuildExperimentMenus
// (experiment_menu_kit.h), which also fills `restartAdvice`.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace pombo {

class ExperimentAnalyticsBase;

class ExperimentScreenFlow : public vexa::Component {
public:
    vexa::Ref<vexa::GameObject> restartAdvice;  // the restart confirmation popup
    bool gameHasEnded = false;                  // set by the experiment's ending
    // The finish screen's words, one per ending; an ending without its own keeps the built title.
    vexa::Ref<vexa::Text> finishTitle;
    std::vector<std::string> endingTitles;

    void Awake() override;

    // After the ending: restart at once. Before it: show restartAdvice, whose confirm button is Restart.
    void RestartBtn();
    void Restart();
    // The popup's way back into the experiment.
    void CloseRestartAdvice();
    void ReturnPombo();
    // Exposed by each experiment under its own name (ReturnChemistryApp, ReturnVavurOdizezuro).
    void BackToChemistry();

    const std::string& ownSceneAddress() const { return ownAddress_; }
    const std::string& backToChemistryOperation() const { return backToChemistryName_; }
    // Puts ending `index`'s words on the finish screen, before it shows.
    void ShowEndingTitle(int index);
    // A way out has started; the scene changes shortly.
    bool leaving() const { return leaving_; }

    static constexpr float kWaitBeforeLeaving = 0.2f;

protected:
    ExperimentScreenFlow(std::string ownSceneAddress, std::string backToChemistryOperation);
    // The experiment's analytics (its class-wide instance); null sends nothing.
    virtual ExperimentAnalyticsBase* experimentAnalytics() const = 0;

private:
    using Report = void (ExperimentAnalyticsBase::*)();
    enum class Destination { OwnScene, ChemistryHub, App };
    void Leave(Report report, Destination destination);
    vexa::Sequence LeaveAfterWait(Destination destination);

    std::string ownAddress_;
    std::string backToChemistryName_;
    bool leaving_ = false;
};

}  // namespace pombo
