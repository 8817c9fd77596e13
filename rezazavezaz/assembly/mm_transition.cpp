/*
 * Switches screens behind a curtain that stays up for two waits of half a second. Awake binds the
 * four message names to methods that go through Run, which starts ChangeTransition as a sequence
 * named after its index. SwitchScreens is called between the waits, while the curtain is shown.
 */
#include "rezazavezaz/assembly/mm_transition.h"

namespace pombo {

using namespace vexa;

namespace {
void Show(const Ref<GameObject>& object, bool on) {
    if (GameObject* go = object.get()) go->SetActive(on);
}
}  // namespace

void MM_Transition::Awake() {
    BindMessage("ShowAssembly", [this] { ShowAssembly(); });
    BindMessage("ShowMarkerName", [this] { ShowMarkerName(); });
    BindMessage("ShowMarkers", [this] { ShowMarkers(); });
    BindMessage("StoreNewColor", [this] { StoreNewColor(); });
}

void MM_Transition::Run(const char* index) { StartSequence(ChangeTransition(index), std::string("ChangeTransition:") + index); }

// The index is taken by value because the sequence outlives the temporary string that Run makes
// for the call.
Sequence MM_Transition::ChangeTransition(std::string index) {
    Show(transitionGO, true);
    co_await Wait(kHalfSeconds);
    SwitchScreens(index);
    co_await Wait(kHalfSeconds);
    Show(transitionGO, false);
}

void MM_Transition::SwitchScreens(const std::string& index) {
    if (index == "Markers") {
        Show(markers, true);
        Show(markerButton, false);
    } else if (index == "Assembly") {
        Show(assemblyGO, true);
    } else if (index == "ShowName") {
        Show(assemblyGO, false);
        Show(giveNameGO, true);
    } else if (index == "StoreNewColor") {
        Show(markers, true);
        Show(giveNameGO, false);
        Show(markerButton, false);
    }
}

}  // namespace pombo
