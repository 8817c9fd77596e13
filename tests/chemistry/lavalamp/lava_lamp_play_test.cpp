// The whole lava lamp played by a child's fingers: fill, colour, tablets, lava, the ending and out.
#include "tests/chemistry/lavalamp/lava_lamp_test_fixture.h"

namespace pombo::testing {
namespace {

// Plays the lava lamp from the first press to the way out, mostly through taps and drags on the
// screen. The stages must go in order, because each continue button shows up when its stage is
// done, and the fixed waits let slides, blends and fades finish before the next check. What is
// mixed in one stage is checked again in the last: the blended colour must reach the lava, and the
// number of tablets picks its particles and song. The second test jumps straight to the ending and
// checks that a restart builds a new lamp. AnyErrorLogged scans the log after the full play.
bool AnyErrorLogged() {
    for (const auto& e : vexa::Log::Entries())
        if (e.level == vexa::LogLevel::Error) return true;
    return false;
}

TEST_F(LavaLampTest, PlayedFromTheFirstPressToTheMenuAndBackToChemistry) {
    // Solutions: the continue button waits for all twenty portions.
    Press("WaterPress", 10);
    Press("OilPress", 9);
    EXPECT_FALSE(Active("ContinueToColor"));
    Press("OilPress", 1);
    ASSERT_TRUE(Active("ContinueToColor"));
    Tap("ContinueToColor");
    StepSeconds(2.0);

    // Colour: red and blue, one pipette each.
    ASSERT_TRUE(Active("Pipeta"));
    // 1.2 s over a pot fills the pipette and 1.2 s in the water empties it.
    MovePipetteTo(PotCentre(0), 1.2);
    MovePipetteTo(InTheWater(), 1.2);
    MovePipetteTo(PotCentre(2), 1.2);
    MovePipetteTo(InTheWater(), 1.2);
    // The blend takes 1.5 s, so the colour has settled when it is read.
    StepSeconds(1.6);
    const vexa::Color red = lavalamp::PotColors()[0], blue = lavalamp::PotColors()[2];
    // Kept as a copy, to compare with the lava's colour later on.
    const vexa::Color mix = main().waterColor;
    EXPECT_NEAR(mix.r, (red.r + blue.r) / 2, 1e-4);
    EXPECT_NEAR(mix.g, (red.g + blue.g) / 2, 1e-4);
    EXPECT_NEAR(mix.b, (red.b + blue.b) / 2, 1e-4);
    ASSERT_TRUE(Active("ContinueToTablets"));
    Tap("ContinueToTablets");
    StepSeconds(2.0);

    // Tablets: all three into the water.
    for (int i = 1; i <= 3; ++i) DropTablet(i);
    EXPECT_EQ(main().tablets, 3);
    ASSERT_TRUE(Active("StartFinalEffect"));
    Tap("StartFinalEffect");
    EXPECT_FALSE(Active("StartFinalEffect"));
    StepSeconds(Tuning::kParticleChangeTime + 0.2);
    EXPECT_TRUE(Active("lavaMask"));
    // Three tablets use the third row, index 2, for the song as well as for the rate of 30 below.
    EXPECT_EQ(sounds().crossfadeTrack->clip(), sounds().resultSong[2]);
    EXPECT_FLOAT_EQ(main().lavaParticlesUp->emission.rateOverTime, 30.f);
    EXPECT_EQ(main().lavaMat->GetColor(LL_Main::kMainColor), mix);
    EXPECT_TRUE(ui().gameHasEnded);

    // The ending: the finish button, the finish screen, then the menu.
    StepSeconds(5.0);
    // The button follows five seconds after the ending. The two-second crossfade is over by then,
    // so the volumes below are final.
    ASSERT_TRUE(Active("FinishBtn"));
    Tap("FinishBtn");
    StepSeconds(0.5);
    ASSERT_TRUE(Active("menuUI"));
    EXPECT_NEAR(sounds().musicTrack->volume(), 0.f, 1e-6);
    EXPECT_NEAR(sounds().crossfadeTrack->volume(), Tuning::kTrackVolume, 1e-6);

    Tap("ReturnVavurOdizezuro");
    StepSeconds(0.5);
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"Chemistry"});
    EXPECT_TRUE(Active("HubStandIn"));
    EXPECT_TRUE(ChemistryEvents().empty());
    EXPECT_FALSE(AnyErrorLogged());
}

TEST_F(LavaLampTest, RestartingAfterTheEndReloadsTheLampAtOnce) {
    // Called directly to skip the earlier stages; it works with no tablets in the lamp.
    main().StartFinalEffect();
    // 5.2 s more than the particle change passes the finish button's five-second delay.
    StepSeconds(Tuning::kParticleChangeTime + 5.2);
    Tap("FinishBtn");
    StepSeconds(0.5);
    // The reloaded scene has the same name, so the handle is what shows that it is a new one.
    const int before = engine().activeScene()->handle();
    Tap("RestartBtn");
    EXPECT_FALSE(Active("restartAdvice"));
    StepSeconds(0.5);
    ASSERT_NE(engine().activeScene()->handle(), before);
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"LavaLamp"});
    EXPECT_EQ(main().tablets, 0);
    EXPECT_FALSE(ui().gameHasEnded);
    EXPECT_TRUE(Active("WaterPress"));
}

}  // namespace
}  // namespace pombo::testing
