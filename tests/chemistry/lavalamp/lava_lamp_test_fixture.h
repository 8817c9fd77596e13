#pragma once
// The lava lamp scene, played through its buttons and with fingers on the pipette and the tablets.
#include <string>

#include "chemistry/scene/chemistry_scenes.h"
#include "chemistry/lavalamp/lava_lamp_tuning.h"
#include "chemistry/lavalamp/ll_main.h"
#include "chemistry/lavalamp/ll_pastilla.h"
#include "chemistry/lavalamp/ll_pipeta.h"
#include "chemistry/lavalamp/ll_pipeta_collider.h"
#include "chemistry/lavalamp/ll_sound_manager.h"
#include "chemistry/lavalamp/ll_ui_manager.h"
#include "chemistry/lavalamp/ll_water.h"
#include "chemistry/lavalamp/ll_water_oil.h"
#include "tests/chemistry/common/chemistry_test_fixture.h"

namespace pombo::testing {

class LavaLampTest : public ChemistryTest {
protected:
    using Tuning = lavalamp::LavaLampTuning;

    void SetUp() override {
        StandInForTheHub();
        RegisterChemistryScenes(engine().catalogue());
        Open(chemistry::kLavaLampAddress);
    }

    LL_Main& main() { return Get<LL_Main>("LL_Main"); }
    LL_WaterOil& waterOil() { return Get<LL_WaterOil>("LL_WaterOil"); }
    LL_UIManager& ui() { return Get<LL_UIManager>("LL_UIManager"); }
    LL_SoundManager& sounds() { return Get<LL_SoundManager>("LL_SoundManager"); }
    LL_Water& water() { return Get<LL_Water>("waterSprite"); }
    LL_PipetaCollider& tip() { return FindAny<LL_PipetaCollider>(); }
    LL_Pipeta& pipette() { return FindAny<LL_Pipeta>(); }
    std::string CharacterState() { return Get<vexa::Animator>("characterAnim").GetCurrentAnimatorStateInfo().name; }

    void Press(const char* button, int times) {
        for (int i = 0; i < times; ++i) Tap(button);
    }
    void FillLamp() {
        Press("WaterPress", 10);
        Press("OilPress", 10);
    }
    void ToColorStage() {
        FillLamp();
        Tap("ContinueToColor");
        StepSeconds(2.0);
    }
    // Where the pipette's centre must be for its tip to sit at a world point.
    vexa::Vec2 PipetteAt(vexa::Vec3 tipWorld) {
        vexa::Vec3 offset = tip().transform().localPosition();
        return ScreenOfWorld(tipWorld - offset);
    }
    vexa::Vec3 PotCentre(int pot) { return {Tuning::kPotX, Tuning::kPotY[pot], 0}; }
    static vexa::Vec3 InTheWater() { return {0.f, Tuning::kLampBottom + 1.5f, 0}; }
    // The pipette's tip goes along the gap between the lamp and the pots, over the top and down, so
    // it meets no pot on the way.
    void MovePipetteTo(vexa::Vec3 tipWorld, double hold) {
        const vexa::Vec3 tipNow = tip().transform().position();
        const float gapX = 2.3f, highY = 7.5f;
        std::vector<vexa::Vec2> path{ScreenOf("Pipeta")};
        for (vexa::Vec3 point : {vexa::Vec3(gapX, tipNow.y, 0), vexa::Vec3(gapX, highY, 0), vexa::Vec3(tipWorld.x, highY, 0), tipWorld})
            path.push_back(PipetteAt(point));
        DragAlong(path, hold);
    }
    void ToTabletStage() {
        ToColorStage();
        Tap("ContinueToTablets");
        StepSeconds(2.0);
    }
    // Lifts tablet 1..3 over the glass, holds it above the lamp's mouth and lets it fall into the water.
    void DropTablet(int number) {
        const vexa::Vec2 at = ScreenOf("pastilla" + std::to_string(number));
        const vexa::Vec2 high = ScreenOfWorld({0, Tuning::kLampTop + 1.5f, 0});
        DragAlong({at, {at.x, high.y}, high}, 0.8);
        StepSeconds(1.5);
    }
    // Takes tablet 1..3 up out of the lamp and puts it back on the table.
    void PullTabletOut(int number) {
        const vexa::Vec2 at = ScreenOf("pastilla" + std::to_string(number));
        const vexa::Vec2 high = ScreenOfWorld({0, Tuning::kLampTop + 1.5f, 0});
        const vexa::Vec2 table = ScreenOfWorld({3.6f, Tuning::kLampTop + 1.5f, 0});
        DragAlong({at, high, table}, 0.8);
        StepSeconds(2.0);
    }
};

}  // namespace pombo::testing
