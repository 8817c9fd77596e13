// The eruption: its length from the tablets, its power from the temperature, the lava, the rumble and
// the three endings.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "chemistry/volcano/volcan_lava_look.h"
#include "engine/fx/camera_shaker.h"
#include "engine/core/time.h"
#include "engine/particles/particle_system.h"
#include "tests/chemistry/volcano/volcan_test_fixture.h"
#include "tests/support/case_names.h"

namespace pombo::testing {
namespace {

using vexa::Color;

// Runs eruptions from the first rumble to the final message, with the tablet count setting the
// length and the temperature setting the power. Erupt starts one directly, and RunUntil steps
// frames until a state such as startLava flips. startLava turns true when the 3 s rumble gives way
// to the eruption and false when the eruption is over; about a second later the character reacts
// and the ending follows. Tests that loop over cases call Open again for each one, so every case
// starts from a newly opened scene.
class VolcanEruptionTest : public VolcanTest {
protected:
    // Ten frames a rumble tick, so the ticks fall on frames exactly.
    static constexpr double kStep = 0.02;

    void SetUp() override { Open(); }
    // The eruption happens on the volcano stage.
    void Open() {
        OpenVolcan();
        // Wakes the stage directly, which spares each test the tablet stage and its transition.
        main().volcanoPart->SetActive(true);
        Step();
    }
    void Run(double seconds) { StepSeconds(seconds, kStep); }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 1500) {
        // Gives up after maxFrames, 30 s of simulated time by default, so a state that fails to
        // come ends in a failed assertion and not an endless loop. The condition is evaluated once
        // more for the result, so it must be free of side effects.
        for (int i = 0; i < maxFrames && !done(); ++i) Step(1, kStep);
        return done();
    }
    std::string Reaction() { return main().monito->GetCurrentAnimatorStateInfo().name; }

    // Starts the eruption with this many tablets at this temperature, as the eruption button does.
    void Erupt(int tablets, float temperature, Color color = Color(1, 0.5f, 0, 1)) {
        explode().StartExplotion(tablets, temperature, color);
    }
    float Dissolve() { return volcan().volcanMat->GetFloat(VolcanLavaShader::kDissolve); }
    // Leaves only this effect's clip on the sound manager, so the effect source plays only when it does.
    void OnlyEffect(vexa::AudioClipPtr Vol_SoundManager::*kept) {
        Vol_SoundManager& s = sounds();
        // Saved first because the loop below clears every listed field, the kept one included.
        vexa::AudioClipPtr clip = s.*kept;
        for (auto field : {&Vol_SoundManager::click, &Vol_SoundManager::tablet, &Vol_SoundManager::firstEntryAnim,
                           &Vol_SoundManager::numberChange, &Vol_SoundManager::volcanEntry, &Vol_SoundManager::changeVolcan,
                           &Vol_SoundManager::changleBottle, &Vol_SoundManager::volcanPreExplotion,
                           &Vol_SoundManager::volcanScreamExplotion, &Vol_SoundManager::volcanAwwExplotion,
                           &Vol_SoundManager::finalLaugh, &Vol_SoundManager::finalBurn})
            s.*field = nullptr;
        s.*kept = clip;
    }
    bool EffectPlaying() { return sounds().audioS->isPlaying(); }
};

// Forty 0.2 s ticks add up to a little under 8, so a 4-tablet eruption takes a forty-first.
struct LengthCase {
    int tablets;
    int eruptionTicks;
};

TEST_F(VolcanEruptionTest, ItRumblesThreeSecondsAndLastsTwoSecondsATabletInTicks) {
    // Four tablets give 8 s, or 40 ticks on paper and 41 in practice; three give 6 s and likewise
    // one tick more, 31. One tablet gives 2 s and exactly 10.
    for (const LengthCase c : {LengthCase{4, 41}, LengthCase{1, 10}, LengthCase{3, 31}}) {
        SCOPED_TRACE(c.tablets);
        Open();
        // The device's count is not tied to the scene, so each case measures from its own starting
        // value.
        const int vibrationsBefore = vexa::Device::vibrationCount();
        Erupt(c.tablets, 0.5f);
        EXPECT_EQ(explode().explotionDuration, 2.f * c.tablets);
        EXPECT_EQ(explode().rumbleTicks(), 1) << "the first tick is at once";
        const float start = vexa::Time::time();
        ASSERT_TRUE(RunUntil([&] { return explode().startLava; }));
        // The rumble is 3 s / 0.2 s = 15 ticks. The flag is first seen in a frame where the
        // eruption has already made its own first tick, hence 16.
        EXPECT_EQ(explode().rumbleTicks(), 16) << "15 ticks of rumble, then the eruption's first";
        // A tick resumes on the first frame after its 0.2 s: up to a frame late.
        EXPECT_GE(vexa::Time::time() - start, 3.f - 1e-3f);
        // With a frame of 0.02 s the worst case is 15 * 0.22 = 3.3 s.
        EXPECT_LE(vexa::Time::time() - start, 15 * (0.2f + kStep));
        const float erupted = vexa::Time::time();
        ASSERT_TRUE(RunUntil([&] { return !explode().startLava; }));
        EXPECT_EQ(explode().rumbleTicks(), 15 + c.eruptionTicks);
        EXPECT_GE(vexa::Time::time() - erupted, 0.2f * c.eruptionTicks - 1e-3f);
        EXPECT_LE(vexa::Time::time() - erupted, c.eruptionTicks * (0.2f + kStep));
        EXPECT_EQ(vexa::Device::vibrationCount() - vibrationsBefore, 15 + c.eruptionTicks) << "every tick vibrates";
        // Five tick lengths, enough for a loop that failed to stop to show itself in the count.
        Run(1.0);
        EXPECT_EQ(explode().rumbleTicks(), 15 + c.eruptionTicks) << "the rumble has ended";
    }
}

// Power = 1 + 9 t; at most 3 is weak, above 7 is burnt; the scream from 3 up, the punch above 7.
struct PowerCase {
    float slider;
    float power;
    // Index into finalMessages, and the value EndingFor gives for this power.
    int ending;
    const char* reaction;
    bool scream;
    bool punch;
};
// GoogleTest picks this up to describe a failing parameter in words; without it the struct would
// be printed as raw bytes.
void PrintTo(const PowerCase& c, std::ostream* os) { *os << "slider " << c.slider << ": " << c.reaction; }

class VolcanPowerTest : public VolcanEruptionTest, public ::testing::WithParamInterface<PowerCase> {};

TEST_P(VolcanPowerTest, TheSliderSetsThePowerTheSoundsAndTheEnding) {
    const PowerCase c = GetParam();
    // With the other effect clips gone, a playing effect source can only mean the scream.
    OnlyEffect(&Vol_SoundManager::volcanScreamExplotion);
    Erupt(1, c.slider);
    // For example, slider 0.3 gives 1 + 9 * 0.3 = 3.7, while 1.4 is held to 1 first and gives 10,
    // not 13.6.
    EXPECT_NEAR(explode().explodePower, c.power, 1e-4f);
    ASSERT_TRUE(RunUntil([&] { return explode().startLava; }));
    Step(1, kStep);
    EXPECT_EQ(EffectPlaying(), c.scream);
    // The punch replaces the clip on the music source, so it is looked for there and not on the
    // effect source.
    EXPECT_EQ(sounds().musicTrack->clip() == sounds().punchTrack, c.punch);
    if (c.punch) {
        EXPECT_TRUE(sounds().musicTrack->isPlaying());
        EXPECT_EQ(sounds().musicTrack->volume(), 1.f);
    }
    ASSERT_TRUE(RunUntil([&] { return !explode().startLava; }));
    // Together with the next run this brackets the reaction: still idle 0.9 s after the lava
    // stops, reacting by 1.3 s.
    Run(0.9);
    EXPECT_EQ(Reaction(), "Idle") << "a second before the reaction";
    Run(0.4);
    EXPECT_EQ(Reaction(), c.reaction);
    // Finish holds its message back for 3 s, so by now it is up and has not yet been put away.
    Run(3.0);
    // All three messages are checked, so a wrong one shown beside the right one fails too.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Shown(ui().finalMessages[static_cast<size_t>(i)]), i == c.ending) << i;
}

INSTANTIATE_TEST_SUITE_P(Thresholds, VolcanPowerTest,
                         ::testing::Values(PowerCase{0.f, 1.f, 0, "Chafa", false, false},
                                           PowerCase{0.3f, 3.7f, 1, "FelizFin", true, false},
                                           PowerCase{1.f, 10.f, 2, "Quemado", true, true},
                                           PowerCase{1.4f, 10.f, 2, "Quemado", true, true}),
                         [](const auto& info) { return "Slider" + vexa::testing::NumberName(info.param.slider); });  // clamped

// Needs no scene, since EndingFor is static and depends on the power alone.
TEST(VolcanEndings, ThePowerBoundariesGoToTheGentlerEnding) {
    EXPECT_EQ(Vol_Explode::EndingFor(1.f), 0);
    EXPECT_EQ(Vol_Explode::EndingFor(3.f), 0);
    EXPECT_EQ(Vol_Explode::EndingFor(3.01f), 1);
    EXPECT_EQ(Vol_Explode::EndingFor(7.f), 1);
    EXPECT_EQ(Vol_Explode::EndingFor(7.01f), 2);
}

struct ReactionSound {
    float slider;
    const char* reaction;
    // A pointer to member lets the table name a clip before any sound manager exists; OnlyEffect
    // applies it to the current one.
    vexa::AudioClipPtr Vol_SoundManager::*clip;
    double delay;  // after the reaction starts
};

TEST_F(VolcanEruptionTest, EachEndingPlaysItsOwnSound) {
    // The sliders give powers 1, 5.5 and 10, one inside each ending's range.
    for (const ReactionSound r : {ReactionSound{0.f, "Chafa", &Vol_SoundManager::volcanAwwExplotion, 0.25},
                                  ReactionSound{0.5f, "FelizFin", &Vol_SoundManager::finalLaugh, 0.0},
                                  ReactionSound{1.f, "Quemado", &Vol_SoundManager::finalBurn, 0.0}}) {
        SCOPED_TRACE(r.slider);
        Open();
        // Must follow Open, so that the clips are removed from the sound manager of the scene just
        // opened.
        OnlyEffect(r.clip);
        Erupt(1, r.slider);
        ASSERT_TRUE(RunUntil([&] { return Reaction() == r.reaction; }));
        // A delayed sound must still be silent at this point; the others must already be playing.
        EXPECT_EQ(EffectPlaying(), r.delay == 0.0);
        Run(r.delay + 2 * kStep);
        EXPECT_TRUE(EffectPlaying());
    }
}

TEST_F(VolcanEruptionTest, TheTemperatureTunesTheColumnAndTheBoom) {
    // Nothing is stepped after this, so the tuning has to reach the particle systems within the
    // StartExplotion call itself.
    Erupt(2, 0.5f);
    Vol_Explode& e = explode();
    EXPECT_FLOAT_EQ(e.volColSpeed, 12.5f);
    EXPECT_FLOAT_EQ(e.volColMinStartSize, 3.5f);
    EXPECT_FLOAT_EQ(e.volColMaxStartSize, 17.f);
    EXPECT_FLOAT_EQ(e.volBoomSpeed, 2.f);
    EXPECT_FLOAT_EQ(e.volBoomMinStartSize, 2.f);
    EXPECT_FLOAT_EQ(e.volBoomMaxStartSize, 3.5f);
    EXPECT_EQ(e.columnParticle->main.startSpeed, vexa::ParticleRange(12.5f));
    EXPECT_EQ(e.columnParticle->main.startSize, vexa::ParticleRange(3.5f, 17.f));
    EXPECT_EQ(e.boomParticle->main.startSize, vexa::ParticleRange(2.f, 3.5f));
    EXPECT_FLOAT_EQ(e.boomParticle->main.simulationSpeed, 2.f) << "the boom plays at its own speed";
}

TEST_F(VolcanEruptionTest, TheExplosionShowsTheParticlesInTheTabletColour) {
    const Color orange(1, 0.5f, 0, 1);
    Erupt(4, 0.8f, orange);
    EXPECT_EQ(volcan().volcanMat->GetColor(VolcanLavaShader::kLava), orange);
    // During the rumble the lava already has its colour, but the particles must stay hidden until
    // startLava.
    EXPECT_FALSE(Shown(explode().particleMainGO));
    ASSERT_TRUE(RunUntil([&] { return explode().startLava; }));
    Step(1, kStep);
    for (const auto& go : {explode().particleMainGO, explode().rocksPaticleGO, explode().boomPaticleGO}) EXPECT_TRUE(Shown(go));
    EXPECT_EQ(explode().rockParticle->main.startColor, orange);
    EXPECT_EQ(explode().boomParticle->main.startColor, orange);
    // The column: somewhere between the colour and black.
    const Color column = explode().columnParticle->main.startColor;
    // Orange has red 1, so the red that is left gives the blend towards black directly. A red of
    // 0.8 means k = 0.2, and green must then be 0.5 * 0.8 = 0.4.
    const float k = 1.f - column.r;
    EXPECT_GE(k, 0.f);
    EXPECT_LE(k, 1.f);
    EXPECT_NEAR(column.g, 0.5f * (1.f - k), 1e-5f);
    EXPECT_EQ(column.a, 1.f);
    EXPECT_GT(explode().columnParticle->particleCount(), 0);
    EXPECT_TRUE(explode().audioRef->isPlaying());
}

TEST_F(VolcanEruptionTest, TheLavaRunsDownOverItsTimeAndThenStays) {
    EXPECT_EQ(Dissolve(), VolcanLavaShader::kNoLava);
    Erupt(4, 0.5f);
    ASSERT_TRUE(RunUntil([&] { return explode().startLava; }));
    Step(1, kStep);
    // The dissolve falls in a straight line from 0.9999 to 0.01 over 4.8 s here. One 0.02 s frame
    // takes off about 0.0041, leaving 0.9958.
    EXPECT_NEAR(Dissolve(), 0.9999f - 0.9899f * (kStep / 4.8f), 1e-4f);
    Run(2.4 - kStep);
    EXPECT_NEAR(Dissolve(), 0.9999f - 0.9899f * 0.5f, 0.01f);
    // Now 5 s in, past the 4.8 s of flow but before the eruption ends at about 8 s, so the value
    // must hold at its end.
    Run(2.6);
    EXPECT_NEAR(Dissolve(), 0.01f, 1e-4f);
    ASSERT_TRUE(RunUntil([&] { return !explode().startLava; }));
    Step(1, kStep);
    EXPECT_NEAR(Dissolve(), 0.01f, 1e-4f);
    EXPECT_FALSE(explode().columnParticle->isEmitting());
    EXPECT_FALSE(explode().audioRef->isPlaying());
}

TEST_F(VolcanEruptionTest, TheCameraShakesOnceForTheRumbleAndOnceForTheExplosion) {
    vexa::CameraShaker* shaker = vexa::CameraShaker::Instance();
    ASSERT_NE(shaker, nullptr);
    EXPECT_EQ(shaker->activeShakeCount(), 0);
    Erupt(2, 0.5f);
    Step();
    EXPECT_EQ(shaker->activeShakeCount(), 1);
    ASSERT_TRUE(RunUntil([&] { return explode().startLava; }));
    Step();
    EXPECT_EQ(shaker->activeShakeCount(), 2) << "the rumble's 5 s fade-out is still going";
}

TEST_F(VolcanEruptionTest, TheEruptionButtonStartsOneEruptionWithTheMixAndTheSlider) {
    Vol_Main& m = main();
    // Three tablets at 2 s each give the 6 s duration expected below.
    for (int kind : {0, 0, 2}) m.AddTablet(kind);
    m.temperaturaSlider->SetValue(1.f);
    m.FinishChangeTemp();
    // A second press, as from a hurried finger; it must not start another eruption or lead to a
    // second ending.
    m.FinishChangeTemp();
    EXPECT_TRUE(explode().started());
    EXPECT_EQ(explode().explotionDuration, 6.f);
    EXPECT_FLOAT_EQ(explode().explodePower, 10.f);
    EXPECT_EQ(explode().color, m.combineColor);
    EXPECT_FALSE(sounds().termometerSource->gameObject().activeSelf()) << "the thermometer goes";
    // The rumble, 6 s of eruption, the pause and the ending chain take about 17 s; 2000 frames
    // allow 40 s.
    ASSERT_TRUE(RunUntil([&] { return ui().gameHasEnded; }, 2000));
    int endings = 0;
    for (const auto& [name, value] : ChemistryEvents()) endings += name == "VOL_FINALIZO";
    EXPECT_EQ(endings, 1);
}

}  // namespace
}  // namespace pombo::testing
