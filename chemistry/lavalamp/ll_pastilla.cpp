/*
 * Passes a tablet's grab, entry and exit on to the lamp as sound, fizz and count.
 */
#include "chemistry/lavalamp/ll_pastilla.h"

#include "chemistry/lavalamp/ll_main.h"
#include "chemistry/lavalamp/ll_sound_manager.h"

namespace pombo {

void LL_Pastilla::OnGrabbed() {
    if (auto* m = mainScript.get())
        if (auto* s = m->soundManager.get()) s->TabletPress();
}

void LL_Pastilla::OnEnteredTarget() {
    if (particle) particle->SetActive(true);
    if (auto* m = mainScript.get()) {
        m->ContinueToExplotion();
        m->AddTablet();
    }
}

// The start button stays shown, so the lava can start with no tablets; LavaIndexFor then gives 0.
void LL_Pastilla::OnLeftTarget() {
    if (particle) particle->SetActive(false);
    if (auto* m = mainScript.get()) m->RemoveTablet();
}

}  // namespace pombo
