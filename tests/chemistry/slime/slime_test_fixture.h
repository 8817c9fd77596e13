#pragma once
// The slime scene in a chemistry test, with its stage components at hand.
#include <string>

#include "chemistry/common/chemistry_addresses.h"
#include "chemistry/scene/slime_scene.h"
#include "chemistry/slime/sli_main_game.h"
#include "chemistry/slime/sli_shake.h"
#include "chemistry/slime/sli_solutions.h"
#include "chemistry/slime/sli_ui_manager.h"
#include "chemistry/slime/sli_vaso.h"
#include "tests/chemistry/common/chemistry_test_fixture.h"

namespace pombo::testing {

class SlimeTest : public ChemistryTest {
protected:
    SlimeTest() {
        vexa::Random::Seed(20240611u);
        StandInForTheHub();
        engine().catalogue().AddAddressedScene(chemistry::kSlimeAddress, BuildSlimeScene);
    }

    void OpenSlime() { Open(chemistry::kSlimeAddress); }

    Sli_MainGame& game() { return Get<Sli_MainGame>("MainGame"); }
    Sli_UIManager& ui() { return Get<Sli_UIManager>("MainGame"); }
    Sli_Solutions& solutions() { return Get<Sli_Solutions>("solutionsScript"); }
    Sli_Shake& shake() { return Get<Sli_Shake>("shakeScript"); }
    Sli_Vaso& vaso() { return Get<Sli_Vaso>("vasoScript"); }

    // Makes the stage logic go to the colour stage with these drops in the glass.
    void FinishSolutions(int a, int b) {
        for (int i = 0; i < a; ++i) solutions().SolutionA();
        for (int i = 0; i < b; ++i) solutions().SolutionB();
        solutions().SolutionContinueBtn();
        StepSeconds(1.5);
    }
};

}  // namespace pombo::testing
