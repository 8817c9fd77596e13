#pragma once
// The whole marker maker scene, with the hub and the other games' entry scenes it can leave for.
#include <string>

#include "engine/core/engine.h"
#include "engine/core/prefs.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "hub/hub_scenes.h"
#include "rezazavezaz/assembly/mm_time_to_fill.h"
#include "rezazavezaz/assembly/mm_transition.h"
#include "rezazavezaz/flow/mm_ui_manager.h"
#include "rezazavezaz/mixing/mm_game_start.h"
#include "rezazavezaz/scene/rezazavezaz_scene.h"
#include "rezazavezaz/store/marker_slots.h"
#include "rezazavezaz/store/mm_color_manager.h"
#include "tests/rezazavezaz/common/mm_test_fixture.h"

namespace pombo::testing {

class MarkerSceneTest : public MarkerAppTest {
protected:
    MarkerSceneTest() {
        RegisterHubScenes(engine().catalogue());
        RegisterRezazaVezazScenes(engine().catalogue());
        RegisterGameStandIns(engine().catalogue());
    }

    // Opens the game and runs its first frames (the components' Start). A first play's tutorial card
    // covers everything: it is closed unless asked for.
    MM_UI_Manager& OpenGame(bool keepTutorial = false) {
        EXPECT_NE(engine().LoadSceneNow(kRezazaVezazAddress), nullptr);
        Step(2);
        if (!keepTutorial) Ui().CloseTutorial();
        return Ui();
    }
    MM_UI_Manager& Ui() {
        auto* go = vexa::GameObject::Find("uiManagerScript");
        EXPECT_NE(go, nullptr);
        return *go->GetComponent<MM_UI_Manager>();
    }
    MM_ColorManager& Colors() { return *vexa::GameObject::Find("colorManagerScript")->GetComponent<MM_ColorManager>(); }
    MM_Transition& Transition() { return *vexa::GameObject::Find("transitionScript")->GetComponent<MM_Transition>(); }
    // Runs until the scene now loaded has been replaced by a fresh one.
    void WaitForReload(MM_UI_Manager& old, bool keepTutorial = false) {
        vexa::Ref<MM_UI_Manager> before(old);
        ASSERT_TRUE(StepUntil([&] { return !before && vexa::GameObject::Find("uiManagerScript"); }, 120)) << "the scene did not reload";
        Step(2);
        if (!keepTutorial) Ui().CloseTutorial();
    }
    // Puts a marker into the store as an earlier play would have.
    static void StoreSlot(int slot, const std::string& color, const std::string& name) { MarkerSlots::Write(slot, color, name); }
    static void FillBox() {
        for (int i = 0; i < MarkerSlots::kCount; ++i) StoreSlot(i, "1C8FD1", "Azul" + std::to_string(i));
    }

    // The end of a play without the world: a finished mix, a name typed and confirmed...
    void NameMarker(MM_UI_Manager& ui, vexa::Color mix, const std::string& name) {
        ui.gameStartScript->mixedColor = mix;
        Transition().ShowMarkerName();
        StepSeconds(1.1);
        Tap("markerNameInput");
        Type(name);
        ASSERT_EQ(ui.markerFinalName->text, name) << "the name was not accepted";
        StepSeconds(0.5);
    }
    // ...and the marker stored.
    void StoreMarker() {
        Tap("StoreNewColorAndShowMarkers");
        StepSeconds(1.1);
    }
    void FinishMarker(MM_UI_Manager& ui, vexa::Color mix, const std::string& name) {
        NameMarker(ui, mix, name);
        StoreMarker();
    }
    // Slot panels open this long after the pick (a frame to spare).
    static constexpr double kPanelWait = MM_UI_Manager::kSlotPanelDelay + 0.05;
};

}  // namespace pombo::testing
