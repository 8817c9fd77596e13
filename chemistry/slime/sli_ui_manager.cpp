/*
 * Switches the stage screens and passes the player's steps on to the main game. The order is
 * solutions, colour, shake, result and ending: CanContinueToColor, ColorContinueBtn and
 * CanContinueToResult each move one stage on, ShowResult uncovers the slime, and ShowMessage
 * starts the timed ending. Screens that are not assigned are skipped.
 */
#include "chemistry/slime/sli_ui_manager.h"

#include <nlohmann/json.hpp>
#include "chemistry/common/chemistry_addresses.h"
#include "chemistry/slime/sli_analytics.h"
#include "chemistry/slime/sli_main_game.h"
#include "chemistry/slime/sli_sound_manager.h"

namespace pombo {

using namespace vexa;

namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void Click() {
    if (Sli_SoundManager* sound = Sli_SoundManager::instance.get()) sound->Click();
}

}  // namespace

Sli_UIManager::Sli_UIManager() : ExperimentScreenFlow(chemistry::kSlimeAddress, "ReturnVavurOdizezuro") {}

void Sli_UIManager::Awake() {
    ExperimentScreenFlow::Awake();
    BindMessage("ColorContinueBtn", [this] { ColorContinueBtn(); });
    BindMessage("ShowResult", [this] { ShowResult(); });
    // The message needs an int argument; one that carries another type is ignored.
    BindMessage("ShowMessage", [this](const MessageArg& arg) {
        if (const int* index = std::get_if<int>(&arg)) ShowMessage(*index);
    });
}

// Stays empty until Start has run; the handlers test it, so an earlier call changes screens
// without telling the game.
void Sli_UIManager::Start() { mainGameScript = Ref<Sli_MainGame>(GetComponent<Sli_MainGame>()); }

ExperimentAnalyticsBase* Sli_UIManager::experimentAnalytics() const { return Sli_Analytics::instance.get(); }

void Sli_UIManager::ColorContinueBtn() {
    Click();
    SetShown(colorUI, false);
    SetShown(shakeUI, true);
    if (mainGameScript) mainGameScript->ColorContinueBtn();
}

void Sli_UIManager::ShowResult() {
    Click();
    SetShown(resultUI, false);
    if (mainGameScript) mainGameScript->ShowSlime();
}

void Sli_UIManager::SolutionContinueBtn() { SetShown(solutionContinueBtn, true); }

void Sli_UIManager::CanContinueToColor() {
    SetShown(solutionUI, false);
    SetShown(colorUI, true);
}

void Sli_UIManager::CanContinueToResult() {
    // The game hears of the finished shake at once, while the screens change 0.4 s later.
    if (mainGameScript) mainGameScript->FinishShake();
    StartSequence(ShowResultScreen(), "ShowResultScreen");
}

Sequence Sli_UIManager::ShowResultScreen() {
    co_await Wait(kResultScreenDelay);
    SetShown(shakeUI, false);
    SetShown(resultUI, true);
}

void Sli_UIManager::ShowMessage(int index) { StartSequence(Ending(index), "Ending"); }

Sequence Sli_UIManager::Ending(int index) {
    // An index outside 0 to 2 gives an empty reference, which SetShown ignores, so the ending
    // still runs through to the menu.
    const Ref<GameObject> message = index >= 0 && index < kMessageCount ? finalMessage[index] : Ref<GameObject>();
    SetShown(message, true);
    co_await Wait(kFinalScreenDelay);
    ShowEndingTitle(index);
    SetShown(finalUI, true);
    co_await Wait(kMenuDelay);
    SetShown(menu, true);
    if (ExperimentAnalyticsBase* analytics = experimentAnalytics()) analytics->EndGame();
    // Set 3.4 s after ShowMessage (2 s and then 1.4 s), together with the menu; the message stays
    // up until then.
    gameHasEnded = true;
    SetShown(message, false);
}

void Sli_UIManager::DumpState(nlohmann::json& out) const { out["gameHasEnded"] = gameHasEnded; }

}  // namespace pombo
