#include "rezazavezaz/assembly/mm_fill_tube.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/circle_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "rezazavezaz/assembly/mm_noob_tutorial.h"
#include "rezazavezaz/assembly/mm_time_to_fill.h"
#include "tests/rezazavezaz/assembly/fill_stage_fixture.h"

namespace pombo {
namespace {

using vexa::Color;
using vexa::Vec3;

class MM_FillTubeTest : public testing::FillStageTest {};

TEST_F(MM_FillTubeTest, TheOpeningMoveTakesTheRackAwayAndBringsTheTubesIn) {
    const Vec3 rack = w.bottles->transform().position();
    const Vec3 mixing = w.mixingTube->transform().position();
    const Vec3 fill = w.tube->transform().position();
    w.gameStart->changePaintHeight = false;
    AddProgressBar();
    w.timeToFill->SetEnabled(true);
    Step();
    EXPECT_TRUE(w.timeToFill->moveForAbsorb);
    StepSeconds(0.5);
    const float t = w.timeToFill->moveAbsorbTime;
    EXPECT_NEAR(w.mixingTube->transform().position().x, mixing.x + t * (-1.5f - mixing.x), 1e-4f);
    EXPECT_NEAR(w.mixingTube->transform().position().y, mixing.y + t * (-2.92f - mixing.y), 1e-4f);
    EXPECT_NEAR(w.bottles->transform().position().x, rack.x + t / 2.351f * (-7.f - rack.x), 1e-4f);
    StepSeconds(0.6);  // the tubes are in place after 1 s, the rack keeps going
    EXPECT_EQ(w.mixingTube->transform().position(), Vec3(-1.5f, -2.92f, mixing.z));
    EXPECT_EQ(w.tube->transform().position(), Vec3(1.f, fill.y, fill.z));
    EXPECT_GT(w.bottles->transform().position().x, -7.f);
    StepSeconds(1.4);
    EXPECT_FALSE(w.timeToFill->moveForAbsorb);
    // The last frame within the exit leaves it within a frame's travel of -7.
    EXPECT_NEAR(w.bottles->transform().position().x, -7.f, 7.f / 2.351f / 60.f);
    EXPECT_EQ(w.bottles->transform().position().y, rack.y);
}

TEST_F(MM_FillTubeTest, TheTweezersPickTheTubeUpOnlyWhileAFingerHoldsThem) {
    StartStage();
    const Vec3 tube = w.tube->transform().position();
    // Pushed over the tube by code, nobody holding them: nothing happens.
    const Vec3 start = Grip();
    w.tweezerGO->transform().SetPosition({tube.x, tube.y + kTipsBelowGrip, start.z});
    Step(5);
    EXPECT_FALSE(Parented(w.tweezerGO));
    w.tweezerGO->transform().SetPosition(start);
    Step(5);

    GrabTweezers();
    EXPECT_TRUE(w.tweezer->mouseDown);
    EXPECT_FALSE(w.tweezerCircleGO->activeSelf());
    EXPECT_TRUE(w.tubeCircleGO->activeSelf());
    EXPECT_EQ(Grip().z, start.z);  // the tweezers keep their depth

    MoveFingerTo({tube.x, tube.y + kTipsBelowGrip, 0});
    ASSERT_TRUE(Parented(w.tweezerGO));
    EXPECT_TRUE(w.fillTube->moveToTweezer);
    EXPECT_FALSE(w.tubeGrabCollider->enabled());
    EXPECT_TRUE(w.tubeCarryCollider->enabled());
    EXPECT_FALSE(w.tubeCircleGO->activeSelf());
    EXPECT_TRUE(w.tubeArrowGO->activeSelf());
    StepSeconds(0.6);  // upright between the tips
    EXPECT_NEAR(w.tube->transform().localPosition().y, -3.f, 1e-3f);
    EXPECT_NEAR(w.tube->transform().localPosition().z, 0.8f, 1e-3f);
    EXPECT_NEAR(w.tube->transform().localEulerAngles().z, 0.f, 1e-2f);

    LiftFinger();
    EXPECT_FALSE(w.tweezer->mouseDown);
    EXPECT_TRUE(w.tweezerCircleGO->activeSelf());
    EXPECT_FALSE(w.tubeCircleGO->activeSelf());
}

TEST_F(MM_FillTubeTest, TheFillRunsFourPointSixSecondsAndThePaintStopsShortOfTheBottom) {
    StartStage();
    w.gameStart->mixedColor = Color(0.2f, 0.6f, 0.4f);
    PickUpWaitingTube();
    MoveFingerTo(kOverPaint);
    ASSERT_TRUE(Parented(w.mixingTube));
    EXPECT_FALSE(w.tubeCarryCollider->enabled());
    EXPECT_FALSE(w.tubeArrowGO->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return w.fillTube->startFilling; }, 40));
    EXPECT_TRUE(sounds->isAbsorbing);
    EXPECT_TRUE(barAnim->GetBool("Start"));
    EXPECT_NEAR(w.tube->transform().localPosition().y, 0.186f, 1e-3f);
    EXPECT_FALSE(w.fillTube->moveToTweezer);
    StepSeconds(0.2);
    EXPECT_EQ(w.ink->color, w.gameStart->mixedColor);

    ASSERT_TRUE(StepUntil([&] { return w.fillTube->allreadyFill; }, 60 * 5));
    const float t = w.fillTube->fillingTime;
    EXPECT_GT(t, 4.6f);
    EXPECT_FALSE(w.fillTube->startFilling);
    EXPECT_FALSE(sounds->isAbsorbing);
    EXPECT_FALSE(barAnim->GetBool("Start"));
    EXPECT_NEAR(w.tubeFilled->transform().localPosition().y, 0.f, 1e-5f);
    EXPECT_NEAR(w.paintHeight->transform().localPosition().y, 0.7f - 2.32f * t / 5.f, 1e-5f);
    EXPECT_GT(w.paintHeight->transform().localPosition().y, -1.45f);  // never the -1.62 of the full travel
    EXPECT_NEAR(w.tubeMask->transform().localScale().y, 0.027f, 1e-5f);
    EXPECT_NEAR(w.tubeMask->transform().localPosition().y, -1.59f, 1e-5f);
    EXPECT_NEAR(bar->fillAmount(), 1.f, 1e-5f);
    EXPECT_TRUE(w.timeToFill->moveForAssemble);
    EXPECT_TRUE(w.tubeGrabCollider->enabled());
    EXPECT_TRUE(w.caseArrowGO->activeSelf());
    EXPECT_FALSE(w.tubeArrowGO->activeSelf());

    // The marker body slides to the middle in a second.
    StepSeconds(1.1);
    EXPECT_FALSE(w.timeToFill->moveForAssemble);
    EXPECT_NEAR(w.assembleGO->transform().position().x, 0.f, 4.6f / 60.f);
}

TEST_F(MM_FillTubeTest, AnyContactWithThePaintDipsTheTubeAndASlowFrameEndsTheFillOnTheNextOne) {
    StartStage();
    // Nobody holds it: the tube is put into the paint by hand.
    const Vec3 paint = w.colorFillTrigger->transform().position();
    w.tube->transform().SetPosition({paint.x, paint.y + 1.f, w.tube->transform().position().z});
    ASSERT_TRUE(StepUntil([&] { return w.fillTube->startFilling; }, 60));
    EXPECT_TRUE(Parented(w.mixingTube));

    const double slow = 0.3;
    while (w.fillTube->fillingTime <= 4.6f) Step(1, slow);
    // The frame that went past 4.6 s still drew; the end comes with the next frame.
    EXPECT_TRUE(w.fillTube->startFilling);
    const float barBefore = bar->fillAmount();
    const float lastTime = w.fillTube->fillingTime;
    Step(1, slow);
    EXPECT_TRUE(w.fillTube->allreadyFill);
    EXPECT_EQ(w.fillTube->fillingTime, lastTime);
    EXPECT_EQ(bar->fillAmount(), barBefore);
    EXPECT_NEAR(w.paintHeight->transform().localPosition().y, 0.7f - 2.32f * std::min(1.f, lastTime / 5.f), 1e-5f);
}

TEST_F(MM_FillTubeTest, AFilledTubeNeverFillsAgain) {
    StartStage();
    DipAndFill();
    // Picked up again where it stands in the paint, and pushed back into it.
    MoveFingerTo(kTipsOnDippedTube);
    ASSERT_TRUE(Parented(w.tweezerGO));
    MoveFingerTo(kOverPaint);
    MoveFingerTo(kTipsOnDippedTube);
    Step(40);
    EXPECT_TRUE(Parented(w.tweezerGO));
    EXPECT_FALSE(w.fillTube->moveToPaint);
    EXPECT_FALSE(w.fillTube->startFilling);
    EXPECT_TRUE(w.fillTube->allreadyFill);
}

TEST_F(MM_FillTubeTest, TheFilledTubeSlidesIntoTheBodyOnceAndStaysThere) {
    StartStage();
    DipAndFill();
    MoveFingerTo(kTipsOnDippedTube);
    ASSERT_TRUE(Parented(w.tweezerGO));
    StepSeconds(1.1);  // the marker body is in the middle
    MoveFingerTo(kOverBody);
    ASSERT_TRUE(Parented(w.assemblyTube));
    EXPECT_TRUE(w.fillTube->inserted());
    // Dragging the tweezers away and back does not pull it out.
    MoveFingerTo({1.5f, 0.5f, 0}, 4);
    MoveFingerTo(kOverBody, 4);
    EXPECT_TRUE(Parented(w.assemblyTube));
    ASSERT_TRUE(StepUntil([&] { return !w.fillTube->moveToAssembly; }, 60));
    EXPECT_NEAR(w.tube->transform().localPosition().y, 0.186f, 1e-3f);
    EXPECT_NEAR(w.tube->transform().localPosition().z, 0.8f, 1e-3f);
    // The assembly waits 0.4 s, then the curtain switches the screens half a second later.
    int frames = 0;
    ASSERT_TRUE(StepUntil([&] { return ++frames, w.assemblyMachine->activeSelf(); }, 120));
    EXPECT_NEAR(frames * kFrame, 0.9, 0.06);
    EXPECT_TRUE(w.assemblyMachine->activeSelf());
}

}  // namespace
}  // namespace pombo

namespace pombo::testing {
namespace {

class MM_TweezerTouchTest : public FillStageTest, public ::testing::WithParamInterface<float> {};

TEST_P(MM_TweezerTouchTest, APressAnywhereOnTheirPictureTakesTheTweezers) {
    StartStage();
    const vexa::Vec3 grip = Grip();
    FingerDown({grip.x, grip.y + GetParam(), 0});
    Step();
    EXPECT_TRUE(w.tweezer->mouseDown) << "pressed " << GetParam() << " from the grip";
}

// From the grip down the picture to the tips (world units along the tweezers).
INSTANTIATE_TEST_SUITE_P(AlongThePicture, MM_TweezerTouchTest, ::testing::Values(0.3f, 0.f, -1.f, -1.5f, -1.8f, -2.2f, -2.8f),
                         [](const auto& info) {
                             const int tenths = static_cast<int>(std::lround(info.param * 10));
                             return std::string(tenths > 0 ? "Above" : "Below") + std::to_string(std::abs(tenths)) + "Tenths";
                         });

TEST_F(FillStageTest, TipsAlreadyRestingOnTheTubeTakeItWhenAFingerTakesTheTweezers) {
    StartStage();
    const vexa::Vec3 tube = w.tube->transform().position();
    // Left lying with their tips on the tube, nobody holding them.
    w.tweezerGO->transform().SetPosition({tube.x, tube.y + kTipsBelowGrip, Grip().z});
    Step(5);
    ASSERT_FALSE(Parented(w.tweezerGO));
    GrabTweezers();  // no move: no new contact
    Step(2);
    EXPECT_TRUE(Parented(w.tweezerGO));
    EXPECT_TRUE(w.fillTube->moveToTweezer);
}

}  // namespace
}  // namespace pombo::testing
