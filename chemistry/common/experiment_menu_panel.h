#pragma once
// The in-game way to the experiment's menu: a small button opens the same menu the ending shows,
// with a "keep playing" button that only makes sense while the experiment still runs.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace pombo {

class ExperimentScreenFlow;

class ExperimentMenuPanel : public vexa::Component {
public:
    vexa::Ref<ExperimentScreenFlow> flow;
    vexa::Ref<vexa::GameObject> menu;
    vexa::Ref<vexa::GameObject> openButton;   // "OpenMenu"
    vexa::Ref<vexa::GameObject> closeButton;  // "CloseMenu"

    void Awake() override;
    void OpenMenu();
    void CloseMenu();
    // Keeps the two buttons true to the experiment: none once it has ended (the ending shows the menu).
    void LateUpdate() override;
};

}  // namespace pombo
