#pragma once
// The first-play hints of the filling stage: circles on the tweezers and the fill tube, arrows to the
// paint and to the marker body. Shown and hidden in every play.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace pombo {

class MM_NoobTutorial : public vexa::Component {
public:
    vexa::Ref<vexa::GameObject> tweezerCircleGO;
    vexa::Ref<vexa::GameObject> tubeCircleGO;
    vexa::Ref<vexa::GameObject> tubeArrowGO;
    vexa::Ref<vexa::GameObject> caseArrowGO;

    void PlayerNeedToGrabTweezer() { Show(tweezerCircleGO, true); }
    void PlayerGrabTweezer() { Show(tweezerCircleGO, false); }
    void PlayerNeedToGrabTube() { Show(tubeCircleGO, true); }
    void PlayerGrabTube() { Show(tubeCircleGO, false); }
    void PlayerNeedToTakeInk() { Show(tubeArrowGO, true); }
    void PlayerTookInk() { Show(tubeArrowGO, false); }
    void PlayerNeedToFinishAssembly() { Show(caseArrowGO, true); }

private:
    static void Show(const vexa::Ref<vexa::GameObject>& hint, bool on) {
        if (vexa::GameObject* go = hint.get()) go->SetActive(on);
    }
};

}  // namespace pombo
