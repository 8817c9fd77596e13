#pragma once
// The volcano scene in a chemistry test, with its components at hand and a finger for the tablets.
#include <string>
#include <vector>

#include "chemistry/common/chemistry_addresses.h"
#include "chemistry/scene/volcan_scene.h"
#include "chemistry/volcano/vol_explode.h"
#include "chemistry/volcano/vol_main.h"
#include "chemistry/volcano/vol_pastilla.h"
#include "chemistry/volcano/vol_sound_manager.h"
#include "chemistry/volcano/vol_ui_manager.h"
#include "chemistry/volcano/vol_volcan_change.h"
#include "chemistry/volcano/volcan_painter.h"
#include "engine/device/device.h"
#include "tests/chemistry/common/chemistry_test_fixture.h"

namespace pombo::testing {

class VolcanTest : public ChemistryTest {
protected:
    VolcanTest() {
        StandInForTheHub();
        engine().catalogue().AddAddressedScene(chemistry::kVolcanAddress, BuildVolcanScene);
    }

    void OpenVolcan() { Open(chemistry::kVolcanAddress); }

    Vol_Main& main() { return Get<Vol_Main>("Vol_Main"); }
    Vol_Explode& explode() { return Get<Vol_Explode>("Vol_Main"); }
    Vol_UIManager& ui() { return Get<Vol_UIManager>("Vol_UIManager"); }
    Vol_SoundManager& sounds() { return Get<Vol_SoundManager>("Vol_SoundManager"); }
    Vol_Pastilla& tablet(int number) { return Get<Vol_Pastilla>("Pastilla" + std::to_string(number)); }
    // The volcano stage's parts are there before the stage is shown.
    Vol_VolcanChange& volcan() { return *explode().lavaScript; }
    VolcanPainter& painter() { return *main().painter; }

    // Lifts a tablet clear of the others, carries it over the volcano and lets it drop into the mouth.
    void DropIntoVolcano(int number) {
        const vexa::Vec2 at = ScreenOf("Pastilla" + std::to_string(number));
        const vexa::Vec2 mouth = ScreenOf("VolcanMouth");
        const float high = ScreenOfWorld({0, 6.5f, 0}).y;
        Drag({at, {at.x, high}, {mouth.x, high}, mouth + vexa::Vec2(0, 80)}, 0.4, 0.3);
        StepSeconds(1.0);
    }
    // Pulls a tablet up out of the mouth and puts it down on the ground beside the volcano.
    void TakeOutOfVolcano(int number) {
        const vexa::Vec2 at = ScreenOf("Pastilla" + std::to_string(number));
        const float high = ScreenOfWorld({0, 6.5f, 0}).y;
        const vexa::Vec2 aside = ScreenOfWorld({-4.2f, -4.f, 0});
        Drag({at, {at.x, high}, {aside.x, high}, aside}, 0.4, 0.3);
        StepSeconds(1.0);
    }
};

}  // namespace pombo::testing
