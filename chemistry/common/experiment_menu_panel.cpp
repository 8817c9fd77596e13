/*
 * Opens and closes the menu and keeps its two buttons in step with it. LateUpdate works both out
 * afresh from the experiment's state and the menu's, so a menu shown by other code is picked up
 * too.
 */
#include "chemistry/common/experiment_menu_panel.h"

#include "chemistry/common/experiment_screen_flow.h"

namespace pombo {

namespace {
void SetActiveIfChanged(vexa::GameObject* object, bool active) {
    // LateUpdate calls this every frame, so SetActive is kept for real changes.
    if (object && object->activeSelf() != active) object->SetActive(active);
}
}  // namespace

void ExperimentMenuPanel::Awake() {
    BindMessage("OpenMenu", [this] { OpenMenu(); });
    BindMessage("CloseMenu", [this] { CloseMenu(); });
}

void ExperimentMenuPanel::OpenMenu() {
    // After the ending the menu is the way out, so neither operation may touch it.
    if (flow && flow->gameHasEnded) return;
    SetActiveIfChanged(menu.get(), true);
    LateUpdate();
}

void ExperimentMenuPanel::CloseMenu() {
    if (flow && flow->gameHasEnded) return;
    SetActiveIfChanged(menu.get(), false);
    LateUpdate();
}

void ExperimentMenuPanel::LateUpdate() {
    bool running = !flow || !flow->gameHasEnded;
    bool menuShown = menu && menu->activeSelf();
    SetActiveIfChanged(openButton.get(), running && !menuShown);
    SetActiveIfChanged(closeButton.get(), running);
}

}  // namespace pombo
