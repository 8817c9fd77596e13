// The world of the marker maker played by a finger, from the first drop to the assembled marker.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/render/sprite_renderer.h"
#include "rezazavezaz/assembly/mm_assembly.h"
#include "rezazavezaz/assembly/mm_fill_tube.h"
#include "rezazavezaz/store/marker_color_text.h"
#include "tests/rezazavezaz/assembly/fill_stage_fixture.h"

namespace pombo {
namespace {

class MarkerWorkshopSceneTest : public testing::FillStageTest {
protected:
    void Squeeze(int bottle, int drops) {
        if (w.gameStart->bottleIndex != bottle) {
            PressBottle(bottle);
            ReleaseBottle();
            WaitRackStill();
        }
        for (int i = 0; i < drops; ++i) {
            PressBottle(bottle);
            ReleaseBottle();
        }
    }
};

TEST_F(MarkerWorkshopSceneTest, FromTheFirstDropToTheAssembledMarker) {
    // Mixing: ten yellow and five blue, squeezed at the bottles.
    Squeeze(0, 6);
    FingerDown(w.bottleSprites[0]->transform().position());  // held: a drop every half second
    StepSeconds(1.9);
    FingerUp();
    Step();
    Squeeze(1, 5);
    EXPECT_EQ(w.gameStart->yellowCount, 10);
    EXPECT_EQ(w.gameStart->blueCount, 5);
    ASSERT_TRUE(StepUntil([&] { return w.gameStart->dropCountFallen == 15; }, 200));
    EXPECT_EQ(MarkerColorText::FromColor(w.gameStart->mixedColor), "B3D27C");
    EXPECT_TRUE(w.colorExplotionGO->activeSelf());
    StepSeconds(1.3);
    EXPECT_FALSE(w.gameStart->changePaintHeight);

    // The screen controller's TimeToFill enables the stage.
    StartStage();
    PickUpWaitingTube();
    MoveFingerTo(kOverPaint);
    ASSERT_TRUE(StepUntil([&] { return w.fillTube->allreadyFill; }, 60 * 6));
    EXPECT_EQ(w.ink->color, w.gameStart->mixedColor);
    EXPECT_TRUE(w.ink->enabled());  // the ink column shows in the tube

    MoveFingerTo(kTipsOnDippedTube);
    ASSERT_TRUE(Parented(w.tweezerGO));
    StepSeconds(1.1);
    MoveFingerTo(kOverBody);
    ASSERT_TRUE(Parented(w.assemblyTube));
    LiftFinger();

    ASSERT_TRUE(StepUntil([&] { return w.assemblyMachine->activeSelf(); }, 120));
    // The machine comes in, makes its sounds and lights its sparks.
    ASSERT_TRUE(StepUntil([&] { return w.sparksGO->activeSelf(); }, 150));
    EXPECT_TRUE(w.assembly->source()->isPlaying());
    StepSeconds(4.2);
    EXPECT_TRUE(w.assembly->canShowSparks);
    EXPECT_EQ(w.assemblyAnimator->GetCurrentAnimatorStateInfo().name, "MachineHum");
    EXPECT_EQ(MarkerColorText::FromColor(w.ink->color), "B3D27C");
}

}  // namespace
}  // namespace pombo
