#pragma once
// The curtain between the screens after the fill: shown, half a second, the screens switched, half a
// second, hidden.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace pombo {

class MM_Transition : public vexa::Component {
public:
    static constexpr float kHalfSeconds = 0.5f;

    vexa::Ref<vexa::GameObject> transitionGO;
    vexa::Ref<vexa::GameObject> assemblyGO;
    vexa::Ref<vexa::GameObject> giveNameGO;
    vexa::Ref<vexa::GameObject> markers;
    vexa::Ref<vexa::GameObject> markerButton;

    void Awake() override;

    void ShowAssembly() { Run("Assembly"); }
    void ShowMarkerName() { Run("ShowName"); }
    void ShowMarkers() { Run("Markers"); }
    void StoreNewColor() { Run("StoreNewColor"); }

    // "Markers", "Assembly", "ShowName" or "StoreNewColor"; another index only runs the curtain.
    vexa::Sequence ChangeTransition(std::string index);
    // The screen switch in the middle of the curtain.
    void SwitchScreens(const std::string& index);

private:
    void Run(const char* index);
};

}  // namespace pombo
