/*
 * Checks the paint mixing twice over: first the averaging arithmetic on its own, then MM_GameStart
 * driven by simulated finger presses and stepped frames. A press on the bottle in place raises
 * dropCount at once and lets a drop fall; its landing raises dropCountFallen and recolours the
 * paint, so tests step until both counts agree. A press on another bottle slides the rack instead,
 * and the tests wait for it to stand still before they squeeze that bottle.
 */
#include "rezazavezaz/mixing/mm_game_start.h"

#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "rezazavezaz/mixing/mm_paint_drop.h"
#include "rezazavezaz/mixing/paint_mix.h"
#include "rezazavezaz/store/marker_color_text.h"
#include "tests/rezazavezaz/assembly/workshop_fixture.h"

namespace pombo {
namespace {

using vexa::Color;
using vexa::GameObject;
using vexa::Vec3;

// The counts in each case add up to fifteen, a full tube. The text holds six hex digits without
// alpha, so alpha needs its own check.
struct FinishedMix {
    int yellow, blue, red;
    const char* text;
};

// Ten yellow and five blue, for example: red is (10 × 1 + 5 × 0.109804) / 15 = 0.7033, times 255
// is 179.3, which gives B3.
TEST(PaintMixTest, FifteenDropsGiveTheKnownColours) {
    const FinishedMix cases[] = {
        {15, 0, 0, "FFF351"}, {0, 15, 0, "1C8FD1"}, {0, 0, 15, "CF4E4D"}, {5, 5, 5, "A39B7A"},
        {10, 5, 0, "B3D27C"}, {0, 10, 5, "5879A5"}, {8, 0, 7, "E9A64F"}, {7, 8, 0, "86BE95"},
    };
    for (const FinishedMix& c : cases) {
        const Color mix = PaintMix::Average(MM_GameStart::kYellow, MM_GameStart::kBlue, MM_GameStart::kRed, c.yellow,
                                            c.blue, c.red, c.yellow + c.blue + c.red);
        EXPECT_EQ(MarkerColorText::FromColor(mix), c.text) << c.yellow << " yellow, " << c.blue << " blue, " << c.red << " red";
        EXPECT_EQ(mix.a, 1.f);
    }
}

TEST(PaintMixTest, DividesByTheDropsReleased) {
    // One yellow drop landed, one blue still falling: the tube already shows half of each.
    const Color mix = PaintMix::Average(MM_GameStart::kYellow, MM_GameStart::kBlue, MM_GameStart::kRed, 1, 1, 0, 2);
    // Equal weights over two drops: red comes to 1.109804 / 2 = 0.554902.
    EXPECT_FLOAT_EQ(mix.r, (1.f + 0.109804f) / 2.f);
    EXPECT_FLOAT_EQ(mix.g, (0.952941f + 0.560784f) / 2.f);
    EXPECT_FLOAT_EQ(mix.b, (0.317647f + 0.819608f) / 2.f);
    // With no drops there is nothing to divide by, and the result is white, the colour of an empty
    // tube.
    EXPECT_EQ(PaintMix::Average(MM_GameStart::kYellow, MM_GameStart::kBlue, MM_GameStart::kRed, 0, 0, 0, 0), Color::White());
}

class MM_GameStartTest : public testing::WorkshopTest {
protected:
    MM_GameStart& mix() { return *w.gameStart; }
    float RackX() { return w.bottles->transform().position().x; }
    // Looks only below the game start object, where released drops live until they land. An empty
    // list therefore means that nothing is falling.
    std::vector<GameObject*> Drops() {
        std::vector<GameObject*> out;
        for (auto* d : w.gameStartObject->GetComponentsInChildren<MM_PaintDrop>()) out.push_back(&d->gameObject());
        return out;
    }
    // Yields a drop only if this bottle is in place and the rack is still; on another bottle the
    // same tap starts a slide.
    void Tap(int bottle) {
        PressBottle(bottle);
        ReleaseBottle();
    }
    // For a bottle that is not in place, so the tap itself costs no drop. The wait matters because
    // taps during the slide would be lost.
    void SlideTo(int bottle) {
        Tap(bottle);
        WaitRackStill();
    }
    // Also true before the first drop, when both counts are zero, so it says something only after
    // a tap.
    bool AllLanded() { return mix().dropCountFallen == mix().dropCount; }
};

TEST_F(MM_GameStartTest, PressingTheBottleInPlaceReleasesADropAtOnce) {
    // Bottle 1 stands over the tube at the start, so no slide comes first.
    PressBottle(1);
    EXPECT_EQ(mix().dropCount, 1);
    EXPECT_EQ(mix().blueCount, 1);
    EXPECT_TRUE(mix().bottleIsPressed);
    EXPECT_EQ(w.bottleSprites[1]->sprite, mix().squishedBottleSprites[1]);
    auto drops = Drops();
    ASSERT_EQ(drops.size(), 1u);
    const Vec3 at = drops[0]->transform().position();
    EXPECT_FLOAT_EQ(at.x, w.dropSpawnPos->transform().position().x);
    // The drop starts 0.25 further along z than the spawn point; the tolerance absorbs the
    // rounding of that sum.
    EXPECT_NEAR(at.z, w.dropSpawnPos->transform().position().z + 0.25f, 1e-5f);
    EXPECT_EQ(drops[0]->GetComponent<vexa::SpriteRenderer>()->color, MM_GameStart::kBlue);
    // The drop is not moved by code: it falls into the tube and is counted there.
    ReleaseBottle();
    EXPECT_FALSE(AllLanded());
    ASSERT_TRUE(StepUntil([&] { return AllLanded(); }, 180));
    EXPECT_TRUE(Drops().empty());
    EXPECT_EQ(MarkerColorText::FromColor(mix().mixedColor), "1C8FD1");
    EXPECT_EQ(w.paint->color, mix().mixedColor);
}

TEST_F(MM_GameStartTest, AnotherBottleOnlySlidesTheRackWithAnOvershoot) {
    const Vec3 start = w.bottles->transform().position();
    PressBottle(0);
    EXPECT_EQ(mix().dropCount, 0);
    EXPECT_TRUE(mix().bottleIsMoving);
    EXPECT_EQ(mix().bottleIndex, 0);
    // The rack moves, not the single bottle: x 1.25 brings bottle 0 into place, 0 bottle 1 and
    // -1.25 bottle 2.
    EXPECT_FLOAT_EQ(mix().nextBottlePos, 1.25f);
    EXPECT_FLOAT_EQ(mix().bottleMoveOffset, 0.3f);  // moving right: the overshoot goes right
    ReleaseBottle();
    // Presses during the slide are ignored, even on the bottle it slides to.
    PressBottle(0);
    ReleaseBottle();
    EXPECT_EQ(mix().dropCount, 0);

    WaitRackStill();
    EXPECT_FLOAT_EQ(RackX(), 1.25f);
    EXPECT_FLOAT_EQ(mix().actualBottlePos, 1.25f);
    EXPECT_EQ(w.bottles->transform().position().y, start.y);
    EXPECT_EQ(w.bottles->transform().position().z, start.z);
    // Both clocks must be back at zero, or the next slide would start part of the way through.
    EXPECT_EQ(mix().actualTime, 0.f);
    EXPECT_EQ(mix().actualTimeFinalBottleMove, 0.f);

    PressBottle(0);
    EXPECT_EQ(mix().dropCount, 1);
    EXPECT_EQ(mix().yellowCount, 1);
    EXPECT_EQ(mix().actualColor, MM_GameStart::kYellow);
}

TEST_F(MM_GameStartTest, TheSlideOvershootsThenSettles) {
    // From bottle 1 (x 0) to bottle 2 (x -1.25): the overshoot points left.
    mix().SelectBottle(2);
    EXPECT_FLOAT_EQ(mix().bottleMoveOffset, -0.3f);
    const float dt = 0.04f;
    struct Sample {
        int frames;
        float x;
    };
    // 0.2 s into the 0.35 s overshoot; then the settle, whose clock lags a frame behind; then in place.
    const Sample samples[] = {{5, 0.2f / 0.35f * -1.55f}, {4, -1.55f}, {1, -1.55f + 0.2f * 0.3f}, {4, -1.25f}};
    // The overshoot target is -1.25 - 0.3 = -1.55. Five frames make 0.2 s, so x is 0.571 × -1.55 =
    // -0.886; at 0.36 s the overshoot is complete. One settle frame covers 0.04 of 0.2 s, a fifth
    // of the way back, and four more finish it.
    for (const Sample& s : samples) {
        Step(s.frames, dt);
        EXPECT_NEAR(RackX(), s.x, 1e-3f) << "at " << mix().actualTime;
    }
    EXPECT_FALSE(mix().bottleIsMoving);
    // Back to the right: the overshoot turns round.
    mix().SelectBottle(0);
    EXPECT_FLOAT_EQ(mix().bottleMoveOffset, 0.3f);
}

TEST_F(MM_GameStartTest, HoldingReleasesADropEveryHalfSecondAndLettingGoRestoresTheBottle) {
    FingerDown(w.bottleSprites[1]->transform().position());
    // Twelve frames make only 0.48 s, thirteen 0.52 s. The steps below bracket each release: the
    // second drop has to come in frames 12 to 15, the third in frames 25 to 28.
    const double dt = 0.04;  // 13 frames make the half second
    Step(1, dt);
    EXPECT_EQ(mix().dropCount, 1);
    Step(10, dt);
    EXPECT_EQ(mix().dropCount, 1);
    Step(4, dt);
    EXPECT_EQ(mix().dropCount, 2);
    Step(9, dt);
    EXPECT_EQ(mix().dropCount, 2);
    Step(4, dt);
    EXPECT_EQ(mix().dropCount, 3);
    EXPECT_EQ(mix().blueCount, 3);
    FingerUp();
    Step(1, dt);
    EXPECT_FALSE(mix().bottleIsPressed);
    EXPECT_EQ(mix().spawnLoopTimer, 0.f);
    EXPECT_EQ(w.bottleSprites[1]->sprite, mix().bottleSprites[1]);
    // Twenty frames are 0.8 s, longer than the release interval, so a loop still running would
    // show up as a fourth drop.
    Step(20, dt);
    EXPECT_EQ(mix().dropCount, 3);
}

TEST_F(MM_GameStartTest, TheIdleHintComesAfterFiveSecondsAndGoesWithAPress) {
    // 4.8 s and then 5.2 s in total bracket the five-second limit without depending on the exact
    // frame.
    StepSeconds(4.8);
    EXPECT_FALSE(w.dropHelpGO->activeSelf());
    StepSeconds(0.4);
    EXPECT_TRUE(w.dropHelpGO->activeSelf());
    Tap(1);
    EXPECT_FALSE(w.dropHelpGO->activeSelf());
    // Not compared with zero, because the clock may already have run again in the frames the tap
    // takes.
    EXPECT_LT(mix().afkTimer, 0.1f);
}

TEST_F(MM_GameStartTest, AfterFifteenDropsPressesDoNothingAndTheHintStaysAway) {
    // One tap more than the tube takes; the sixteenth must change neither count.
    for (int i = 0; i < 16; ++i) Tap(1);
    EXPECT_EQ(mix().dropCount, 15);
    EXPECT_EQ(mix().blueCount, 15);
    // Early drops may land while the later taps are still going on, so the expected number is
    // whatever has not landed yet.
    EXPECT_EQ(Drops().size(), 15u - static_cast<size_t>(mix().dropCountFallen));
    StepSeconds(8);
    EXPECT_FALSE(w.dropHelpGO->activeSelf());
    // Eight seconds have passed, so a value below five shows that the idle clock does not simply
    // run on once all drops are out.
    EXPECT_LT(mix().afkTimer, 5.f);
}

TEST_F(MM_GameStartTest, TheMixCountsDropsStillFalling) {
    SlideTo(0);
    Tap(0);  // yellow falls
    SlideTo(1);
    Tap(1);  // blue released before the yellow lands
    // Guards the premise: if yellow had landed first, the test would no longer cover a landing
    // while another drop is in the air.
    ASSERT_EQ(mix().dropCountFallen, 0) << "the yellow drop landed before the blue one was out";
    ASSERT_TRUE(StepUntil([&] { return mix().dropCountFallen == 1; }, 120));
    // Blue counts in full although it is still falling: both the weights and the divisor come from
    // drops released, not landed.
    const Color expected = PaintMix::Average(mix().yellow, mix().blue, mix().red, 1, 1, 0, 2);
    EXPECT_EQ(mix().mixedColor, expected);
    EXPECT_EQ(w.paint->color, expected);
    EXPECT_EQ(w.paintDrop->color, expected);
    EXPECT_EQ(w.paintGlow->color, expected);
}

TEST_F(MM_GameStartTest, TheFifteenthLandingBurstsAndTheColourIsReadyAfterOnePointTwoSeconds) {
    for (int i = 0; i < 5; ++i) Tap(1);
    SlideTo(0);
    for (int i = 0; i < 5; ++i) Tap(0);
    SlideTo(2);
    for (int i = 0; i < 5; ++i) Tap(2);
    ASSERT_TRUE(StepUntil([&] { return AllLanded(); }, 200));
    EXPECT_EQ(MarkerColorText::FromColor(mix().mixedColor), "A39B7A");
    EXPECT_TRUE(w.colorExplotionGO->activeSelf());
    EXPECT_EQ(w.colorExplotionGO->GetComponent<vexa::SpriteRenderer>()->color, mix().mixedColor);
    EXPECT_FALSE(w.paintGlowGO->activeSelf());
    EXPECT_TRUE(mix().changePaintHeight);
    // The mask is narrowed when the burst begins and must be back at full width once the change is
    // over.
    EXPECT_LT(w.tubeMask->transform().localScale().x, 1.f);

    StepSeconds(1.25);
    EXPECT_FALSE(mix().changePaintHeight);
    EXPECT_FLOAT_EQ(w.tubeMask->transform().localScale().x, 1.f);
    EXPECT_FLOAT_EQ(w.tubeMask->transform().localScale().y, 0.891f);
    // The surface eased to the full level and stays there.
    EXPECT_NEAR(w.paintHeight->transform().position().y, mix().paintHeightY[15], 1e-3f);
}

TEST_F(MM_GameStartTest, RestartEmptiesTheTubeAndLeavesTheRack) {
    SlideTo(2);
    for (int i = 0; i < 15; ++i) Tap(2);
    ASSERT_TRUE(StepUntil([&] { return AllLanded(); }, 200));
    // Lets the 1.2 s change after the last landing finish, so that the restart begins from a
    // settled full tube.
    StepSeconds(1.3);
    const float rackX = RackX();
    mix().Restart();
    EXPECT_EQ(mix().dropCount, 0);
    EXPECT_EQ(mix().dropCountFallen, 0);
    EXPECT_EQ(mix().redCount, 0);
    // True again because the surface has to travel back down.
    EXPECT_TRUE(mix().changePaintHeight);
    EXPECT_EQ(mix().mixedColor, Color::White());
    EXPECT_EQ(w.paint->color, Color::White());
    EXPECT_TRUE(w.paintGlowGO->activeSelf());
    EXPECT_FALSE(w.colorExplotionGO->activeSelf());
    EXPECT_EQ(mix().bottleIndex, 2);
    EXPECT_EQ(RackX(), rackX);
    // The surface sinks back to the empty level and a new mix starts from one drop.
    StepSeconds(1);
    EXPECT_NEAR(w.paintHeight->transform().position().y, mix().paintHeightY[0], 1e-3f);
    // Bottle 2 is still in place after the restart, so this tap releases a drop without a slide.
    Tap(2);
    ASSERT_TRUE(StepUntil([&] { return AllLanded(); }, 120));
    // One red drop gives pure red only if the counts and the divisor were really cleared.
    EXPECT_EQ(MarkerColorText::FromColor(mix().mixedColor), "CF4E4D");
}

}  // namespace
}  // namespace pombo
