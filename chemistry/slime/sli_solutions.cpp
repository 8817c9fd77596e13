/*
 * Turns each landed drop into a count, a higher liquid level and, at two thresholds, a change in
 * what the player can do. SolutionA and SolutionB feed AddDrop, which locks both bottles once the
 * glass is full; OkCombineBoth takes the drops back out and unlocks them. The level has to move in
 * step with the two counts, because emptying works out the whole rise from them.
 */
#include "chemistry/slime/sli_solutions.h"

#include <nlohmann/json.hpp>
#include "chemistry/slime/sli_bottle.h"
#include "chemistry/slime/sli_main_game.h"
#include "chemistry/slime/sli_sound_manager.h"
#include "chemistry/slime/sli_ui_manager.h"

namespace pombo {

using namespace vexa;

namespace {
void Show(const Ref<GameObject>& object) {
    if (object) object->SetActive(true);
}
}  // namespace

void Sli_Solutions::Awake() {
    instance = Ref<Sli_Solutions>(this);
    BindMessage("SolutionContinueBtn", [this] { SolutionContinueBtn(); });
    BindMessage("OkCombineBoth", [this] { OkCombineBoth(); });
}

// count is solutionA or solutionB, and it grows before the maximum is tested, so the last drop
// still decides which popup shows. With 5 units a drop, the continue button comes on the 6th drop
// and the lock on the 16th.
void Sli_Solutions::AddDrop(int& count) {
    if (maxSolutionReached) return;
    actualSolution += kUnitsPerDrop;
    ++count;
    RaiseLevel(kLevelPerDrop);
    if (!playerCanContinue && actualSolution >= minSolution) {
        playerCanContinue = true;
        if (Sli_UIManager* ui = uiManager.get()) ui->SolutionContinueBtn();
    }
    if (actualSolution >= maxSolution) {
        Show(hasBothSolutions() ? maxSolutionGO : onlyOneSolutionGO);
        maxSolutionReached = true;
        SetBottlesPressable(false);
    }
}

void Sli_Solutions::OkCombineBoth() {
    if (Sli_SoundManager* sound = soundManager.get()) sound->Click();
    // The one-solution popup can also open before the glass is full, and its OK must then leave
    // the drops alone.
    if (!maxSolutionReached) return;
    // Needs the counts before they are cleared: 9 drops of A and 7 of B lower the level by 1.6, as
    // much as they raised it.
    RaiseLevel(-(solutionA + solutionB) * kLevelPerDrop);
    solutionA = 0;
    solutionB = 0;
    actualSolution = 0;
    SetBottlesPressable(true);
    maxSolutionReached = false;
}

void Sli_Solutions::SolutionContinueBtn() {
    if (Sli_SoundManager* sound = soundManager.get()) sound->Click();
    if (!hasBothSolutions()) {
        Show(onlyOneSolutionGO);
        return;
    }
    if (Sli_MainGame* game = Sli_MainGame::instance.get()) game->SolutionContinueBtn();
    if (Sli_UIManager* ui = uiManager.get()) ui->CanContinueToColor();
}

void Sli_Solutions::RaiseLevel(float by) {
    if (Transform* level = solution.get()) {
        Vec3 p = level->localPosition();
        p.y += by;
        level->SetLocalPosition(p);
    }
}

void Sli_Solutions::SetBottlesPressable(bool pressable) {
    for (const Ref<Sli_Bottle>& bottle : {solutuioAScript, solutuioBScript})
        if (bottle) bottle->canPress = pressable;
}

void Sli_Solutions::DumpState(nlohmann::json& out) const {
    out["actualSolution"] = actualSolution;
    out["solutionA"] = solutionA;
    out["solutionB"] = solutionB;
    out["playerCanContinue"] = playerCanContinue;
    out["maxSolutionReached"] = maxSolutionReached;
}

}  // namespace pombo
