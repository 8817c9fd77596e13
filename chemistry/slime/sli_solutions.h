#pragma once
// Counts the drops of solutions A and B that land in the glass: each adds 5 units and raises the
// liquid. From 30 units the child may go on; at 80 the bottles lock until the popup's OK empties the
// glass. Going on needs some of each solution.
#include "engine/core/game_object.h"

namespace pombo {

class Sli_UIManager;
class Sli_SoundManager;
class Sli_Bottle;

class Sli_Solutions : public vexa::Component {
public:
    static inline vexa::Ref<Sli_Solutions> instance;

    vexa::Ref<Sli_UIManager> uiManager;
    vexa::Ref<Sli_SoundManager> soundManager;
    vexa::Ref<Sli_Bottle> solutuioAScript;
    vexa::Ref<Sli_Bottle> solutuioBScript;
    vexa::Ref<vexa::GameObject> maxSolutionGO;
    vexa::Ref<vexa::GameObject> onlyOneSolutionGO;
    int actualSolution = 0;
    int maxSolution = 80;
    int minSolution = 30;
    int solutionA = 0;
    int solutionB = 0;
    bool playerCanContinue = false;
    bool maxSolutionReached = false;
    vexa::Ref<vexa::Transform> solution;  // the liquid level

    static constexpr int kUnitsPerDrop = 5;
    static constexpr float kLevelPerDrop = 0.1f;

    void Awake() override;
    void DumpState(nlohmann::json& out) const override;

    void SolutionA() { AddDrop(solutionA); }
    void SolutionB() { AddDrop(solutionB); }
    // The popups' OK: after the maximum, the glass starts over empty.
    void OkCombineBoth();
    // The continue button of the solutions stage.
    void SolutionContinueBtn();

    bool hasBothSolutions() const { return solutionA > 0 && solutionB > 0; }

private:
    void AddDrop(int& count);
    void RaiseLevel(float by);
    void SetBottlesPressable(bool pressable);
};

}  // namespace pombo
