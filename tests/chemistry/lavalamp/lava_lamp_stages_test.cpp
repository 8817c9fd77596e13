// The lava lamp's stages: the solutions, the colours, the tablets and the lava.
#include <cmath>
#include <ostream>

#include "chemistry/lavalamp/lava_lamp_looks.h"
#include "chemistry/lavalamp/ll_obj_movements.h"
#include "engine/particles/particle_system.h"
#include "tests/chemistry/lavalamp/lava_lamp_test_fixture.h"
#include "tests/support/case_names.h"
#include "ui/kit/scene_kit.h"

namespace pombo::testing {
namespace {

// Takes the lava lamp through its stages one at a time: pouring water and oil, mixing colours with
// the pipette, dropping tablets and starting the lava. Some tests use taps and drags as a child
// would, while others call the components directly to reach a state quickly. What one stage leaves
// behind feeds the next: the water passes its blended colour to the main component and the lava
// material, and the tablet count there picks the lava's speeds, particles and song. Most changes
// run over time, so the checks depend on how many seconds are stepped before them. The last group
// covers the portion counters, emptying the pipette and the place of the continue button.
TEST_F(LavaLampTest, StartsWhiteWithTheSlowStartSpeeds) {
    const vexa::Material& lava = *main().lavaMat;
    EXPECT_EQ(lava.GetColor(LL_Main::kMainColor), vexa::Color::White());
    for (const char* name : LL_Main::kStartSpeedNames) EXPECT_FLOAT_EQ(lava.GetFloat(name), 0.05f) << name;
    for (const char* name : LL_Main::kLavaSpeedNames) EXPECT_FALSE(lava.HasProperty(name)) << name;
    EXPECT_EQ(water().sprite->color, vexa::Color::White());
    EXPECT_FLOAT_EQ(tip().fillValue(), 0.f);
}

TEST_F(LavaLampTest, TheEleventhWaterPressDoesNothingAndDoesNotCount) {
    Press("WaterPress", 10);
    const float level = waterOil().waterSprite->localPosition().y;
    EXPECT_FLOAT_EQ(level, Tuning::kMaxWaterValY);
    // The refused press must leave totalPress alone too. If it counted, eleven of water and nine
    // of oil would make twenty and show the button with oil missing.
    Press("WaterPress", 1);
    EXPECT_EQ(waterOil().waterVal, 10);
    EXPECT_EQ(waterOil().totalPress, 10);
    EXPECT_FLOAT_EQ(waterOil().waterSprite->localPosition().y, level);
    // Nineteen presses that count are not enough; the twentieth shows the button.
    Press("OilPress", 9);
    EXPECT_FALSE(Active("ContinueToColor"));
    Press("OilPress", 1);
    EXPECT_TRUE(Active("ContinueToColor"));
    // The oil has the same limit, so the total stays at twenty.
    Press("OilPress", 1);
    EXPECT_EQ(waterOil().oilVal, 10);
    EXPECT_EQ(waterOil().totalPress, 20);
}

TEST_F(LavaLampTest, EachPressRaisesItsLevelByATenthAndPoursADrop) {
    // Inside this test the name hides the fixture's Step(), so time is moved with StepSeconds.
    struct Step {
        const char* button;
        int presses;
        float expected;
        bool water;
    };
    // Ten presses take a level from its lowest to its highest position, so one press is a tenth of
    // that range.
    const float waterTenth = (Tuning::kMaxWaterValY - Tuning::kMinWaterValY) / 10;
    const float oilTenth = (Tuning::kMaxOilValY - Tuning::kMinOilValY) / 10;
    // The oil layer stays hidden until oil is poured.
    EXPECT_FALSE(Active("oilSprite"));
    // The presses add up from row to row: the last row presses oil four times after the one before
    // it, which makes five tenths.
    for (Step s : {Step{"WaterPress", 3, Tuning::kMinWaterValY + 3 * waterTenth, true},
                   Step{"OilPress", 1, Tuning::kMinOilValY + oilTenth, false},
                   Step{"OilPress", 4, Tuning::kMinOilValY + 5 * oilTenth, false}}) {
        Press(s.button, s.presses);
        vexa::Transform& level = s.water ? *waterOil().waterSprite : *waterOil().oilSprite;
        EXPECT_NEAR(level.localPosition().y, s.expected, 1e-4) << s.button;
        // A press changes the height and leaves the depth as it was.
        EXPECT_FLOAT_EQ(level.localPosition().z, 1.f);
    }
    EXPECT_TRUE(Active("oilSprite"));
    // Checked straight after the press, while the drop is still falling.
    EXPECT_TRUE(Active("dropOilPrefab"));
    StepSeconds(1.0);
    EXPECT_FALSE(Active("dropOilPrefab"));  // each pour removes itself
    EXPECT_FALSE(Active("dropWaterPrefab"));
}

TEST_F(LavaLampTest, TheCharacterReactsOnceInEachOfTheFirstTwoStages) {
    EXPECT_EQ(CharacterState(), "Idle");
    // Oil sets off the first reaction too; it doesn't have to be water.
    Tap("OilPress");
    Step();
    EXPECT_EQ(CharacterState(), "First");
    StepSeconds(1.0);
    // The reaction has already played, so more pours leave the character idle. A reaction set off
    // again would show as First here.
    Press("WaterPress", 2);
    Step();
    EXPECT_EQ(CharacterState(), "Idle");
    EXPECT_TRUE(main().firstAnimActivated);

    // Called directly in place of a drop from the pipette. The second call below, after the
    // animation has ended, must start nothing.
    main().CombinePaint();
    Step();
    EXPECT_EQ(CharacterState(), "Second");
    StepSeconds(1.0);
    main().CombinePaint();
    Step();
    EXPECT_EQ(CharacterState(), "Idle");
}

TEST_F(LavaLampTest, TheColourStageSlidesThePipetteInAndTheTabletStageSlidesItOut) {
    EXPECT_FALSE(Active("Pipeta"));
    ToColorStage();
    ASSERT_TRUE(Active("Pipeta"));
    // Exact, because a finished slide ends on its target rather than near it.
    EXPECT_FLOAT_EQ(pipette().transform().position().x, Tuning::kPipetteTarget1);
    EXPECT_TRUE(Active("Pot0"));
    EXPECT_FALSE(Active("WaterPress"));
    EXPECT_FALSE(Active("pastilla1"));
    Tap("ContinueToTablets");
    StepSeconds(2.0);
    EXPECT_FLOAT_EQ(vexa::GameObject::Find("Pipeta")->transform().position().x, Tuning::kPipetteTarget2);
    EXPECT_FALSE(Active("Pot0"));
    // The tablets are numbered from 1 and their targets from 0. They are compared on screen,
    // within 12 pixels.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(ScreenOf("pastilla" + std::to_string(i + 1)).x, ScreenOfWorld({Tuning::kTabletTargets[i], 0, 0}).x, 12.f);
}

TEST_F(LavaLampTest, ASlideLerpsOverOneSecondAndTheSecondStartsWhereTheObjectIs) {
    auto& go = vexa::GameObject::Create("Slider");
    go.transform().SetPosition({5, 2, 3});
    auto& slide = go.AddComponent<LL_ObjMovements>();
    // The slide begins at initialX and not at the 5 the object was placed at. Half-way from -4 to
    // 4 is 0; from 5 it would be 4.5.
    slide.initialX = -4;
    slide.target1 = 4;
    slide.target2 = 10;
    slide.StartFirstSlide();
    StepSeconds(0.5);
    // A frame moves the object 8 / 60 = 0.13, so the tolerance covers being one frame off.
    EXPECT_NEAR(go.transform().position().x, 0.f, 0.15f);
    EXPECT_EQ(go.transform().position().y, 2.f);
    // 1.1 s in all, past the end. The clock is then back at zero, which the second slide needs to
    // last its full second.
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(go.transform().position().x, 4.f);
    EXPECT_FALSE(slide.start1);
    EXPECT_EQ(slide.actualTime, 0.f);
    // Moved by hand between the slides: from 6 to 10 the half-way point is 8, while a slide from
    // the first target would be at 7.
    go.transform().SetPosition({6, 2, 3});
    slide.StartSecondSlide();
    StepSeconds(0.5);
    EXPECT_NEAR(go.transform().position().x, 8.f, 0.1f);
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(go.transform().position().x, 10.f);
    EXPECT_EQ(go.transform().position().z, 3.f);
}

// ---- colours ----

struct ColourCase {
    const char* name;
    // The pots dropped in, in order; a pot used twice is listed twice and weighs double.
    std::vector<int> drops;
    vexa::Color expected;
};
void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }

class LavaLampColourTest : public LavaLampTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(LavaLampColourTest, TheWaterBlendsToTheAverageOfItsDrops) {
    const ColourCase& c = GetParam();
    // Plain colours replace those of the pots, so the averages can be worked out by eye.
    water().colors = {vexa::Color(1, 0, 0, 1), vexa::Color(0, 0, 1, 1), vexa::Color(0, 1, 0, 1), vexa::Color(1, 1, 1, 1)};
    for (int drop : c.drops) {
        water().CombineSolution(drop);
        // Longer than the 1.5 s blend, so each drop settles before the next.
        StepSeconds(1.6);
    }
    const vexa::Color got = water().sprite->color;
    EXPECT_NEAR(got.r, c.expected.r, 1e-4) << c.name;
    EXPECT_NEAR(got.g, c.expected.g, 1e-4) << c.name;
    EXPECT_NEAR(got.b, c.expected.b, 1e-4) << c.name;
    EXPECT_EQ(got.a, 1.f);
    // The settled colour is handed on to the main component and to the lava material.
    EXPECT_EQ(main().waterColor, got);
    EXPECT_EQ(main().lavaMat->GetColor(LL_Main::kMainColor), got);
}

// For drops 0, 0 and 2 the average is two parts red and one part green, (2/3, 1/3, 0). It is taken
// over all drops and not over the pots used, which would give one half each.
INSTANTIATE_TEST_SUITE_P(
    Drops, LavaLampColourTest,
    ::testing::Values(ColourCase{"OnePotThreeTimes", {1, 1, 1}, vexa::Color(0, 0, 1, 1)},
                      ColourCase{"TwoPotsOnceEach", {0, 1}, vexa::Color(0.5f, 0, 0.5f, 1)},
                      ColourCase{"TwoOfOneOneOfAnother", {0, 0, 2}, vexa::Color(2.f / 3, 1.f / 3, 0, 1)},
                      ColourCase{"FourPots", {0, 1, 2, 3}, vexa::Color(0.5f, 0.5f, 0.5f, 1)}),
                         vexa::testing::ByName());

TEST_F(LavaLampTest, AnEmptyPipetteAddsNothingAndTheBlendIsHalfWayAtHalfTime) {
    // -1 is what the tip holds before it has been in a pot; it must neither count as a drop nor
    // start a blend.
    water().CombineSolution(-1);
    EXPECT_EQ(water().dropCount, 0);
    EXPECT_FALSE(water().combine);
    water().colors[0] = vexa::Color(1, 0, 0, 1);
    water().CombineSolution(0);
    // Half of the 1.5 s blend. From white to red the green goes from 1 to 0, so it is near 0.5.
    StepSeconds(0.75);
    EXPECT_NEAR(water().sprite->color.g, 0.5f, 0.03f);
    // During the blend the lava material keeps its old colour; it changes when the blend ends,
    // here after 1.55 s.
    EXPECT_EQ(main().lavaMat->GetColor(LL_Main::kMainColor), vexa::Color::White());
    StepSeconds(0.8);
    EXPECT_EQ(main().lavaMat->GetColor(LL_Main::kMainColor), vexa::Color(1, 0, 0, 1));
}

TEST_F(LavaLampTest, ThePipetteFillsInAPotAndEmptiesIntoTheLampKeepingItsColour) {
    ToColorStage();
    // In the lamp before any pot: nothing is added, though the character reacts.
    MovePipetteTo(InTheWater(), 0.3);
    EXPECT_EQ(tip().actualColor, -1);
    EXPECT_EQ(water().dropCount, 0);
    EXPECT_TRUE(main().secondAnimActivated);

    // Too short to fill the pipette, which shows that the level rises over time; the longer stay
    // below completes it.
    MovePipetteTo(PotCentre(2), 0.5);
    EXPECT_EQ(tip().actualColor, 2);
    EXPECT_EQ(tip().mat->GetColor(LL_PipetaCollider::kColorsh), lavalamp::PotColors()[2]);
    const float halfFull = tip().fillValue();
    EXPECT_GT(halfFull, 0.2f);
    EXPECT_LT(halfFull, 0.95f);
    MovePipetteTo(PotCentre(2), 1.2);
    EXPECT_FLOAT_EQ(tip().fillValue(), 1.f);

    MovePipetteTo(InTheWater(), 1.2);
    // A stay of 1.2 s adds one drop, not one for each frame in the lamp.
    EXPECT_EQ(water().dropCount, 1);
    EXPECT_EQ(water().paintColorIndex[2], 1);
    EXPECT_FLOAT_EQ(tip().fillValue(), 0.f);
    // Back into the lamp without a pot: the same colour again.
    MovePipetteTo({0, 8.f, 0}, 0.1);
    // The pipette is empty now but still holds its colour index, so coming back in counts as
    // another drop of pot 2.
    MovePipetteTo(InTheWater(), 0.3);
    EXPECT_EQ(water().dropCount, 2);
    EXPECT_EQ(water().paintColorIndex[2], 2);
    EXPECT_EQ(tip().actualColor, 2);
}

TEST_F(LavaLampTest, BeforeTheFirstLiftThePipetteSitsUnderAnyMovingFinger) {
    ToColorStage();
    const vexa::Vec2 somewhere = ScreenOfWorld({1.f, -2.f, 0});
    // The finger lands well away from the pipette, so it doesn't grab it.
    engine().input().FeedTouchDown(0, ScreenOfWorld({-1.f, 6.f, 0}));
    Step();
    engine().input().FeedTouchMove(0, somewhere);
    Step();
    // The pipette's centre goes to the finger itself, with no offset, even though it wasn't
    // grabbed.
    EXPECT_NEAR(ScreenOf("Pipeta").x, somewhere.x, 1.f);
    EXPECT_NEAR(ScreenOf("Pipeta").y, somewhere.y, 1.f);
    engine().input().FeedTouchUp(0);
    Step();
    EXPECT_TRUE(pipette().canMove);  // that finger never held the pipette

    // Grabbed once and let go: from then on the pipette keeps the grab offset.
    const vexa::Vec2 grab = ScreenOf("Pipeta") + vexa::Vec2(0, 60);
    // Takes hold 60 pixels from the centre. Letting go clears canMove and sets firstGrab, which
    // ends the free following.
    Drag(grab, grab + vexa::Vec2(-100, 0), 0.2, 0.1);
    EXPECT_FALSE(pipette().canMove);
    EXPECT_TRUE(pipette().firstGrab);
    const vexa::Vec2 before = ScreenOf("Pipeta");
    // Moving the finger 200 pixels sideways moves the pipette by the same 200 and leaves its
    // height alone. Without the offset it would jump 60 pixels to the finger.
    Drag(before + vexa::Vec2(0, 60), before + vexa::Vec2(200, 60), 0.2, 0.1);
    EXPECT_NEAR(ScreenOf("Pipeta").x, before.x + 200, 2.f);
    EXPECT_NEAR(ScreenOf("Pipeta").y, before.y, 2.f);
    // A finger elsewhere no longer moves it.
    Drag(ScreenOfWorld({2.f, 6.f, 0}), ScreenOfWorld({2.f, -6.f, 0}), 0.2, 0.1);
    EXPECT_NEAR(ScreenOf("Pipeta").x, before.x + 200, 2.f);
}

// ---- tablets and the lava ----

struct LavaCase {
    // The tablets dropped in, the table row they should pick and the emission rate of that row.
    // The row is the count less one, but not below 0.
    int tabletsInLamp;
    int index;
    float emission;
};
void PrintTo(const LavaCase& c, std::ostream* os) { *os << c.tabletsInLamp << " tablets in the lamp"; }

class LavaLampLavaTest : public LavaLampTest, public ::testing::WithParamInterface<LavaCase> {};

TEST_P(LavaLampLavaTest, TheTabletCountPicksSpeedsParticlesAndSong) {
    const LavaCase& c = GetParam();
    for (int i = 0; i < c.tabletsInLamp; ++i) main().AddTablet();
    main().NewColor(vexa::Color(0.2f, 0.6f, 1.f, 1.f));
    main().StartFinalEffect();
    Step();
    const int n = c.index;
    // StartFinalEffect turns the count itself into the row index, so after it tablets reads 2 for
    // three tablets and 0 for one or none.
    EXPECT_EQ(main().tablets, n);
    const vexa::Material& lava = *main().lavaMat;
    // One array for each lava speed, with an entry for each row, so the lookup goes by speed first
    // and then by row.
    const std::array<float, 3>* rows[4] = {&Tuning::kTabletsSpeed1, &Tuning::kTabletsSpeed2, &Tuning::kTabletsSpeed3,
                                           &Tuning::kTabletsSpeed4};
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(lava.GetFloat(LL_Main::kLavaSpeedNames[i]), (*rows[i])[n]);
    // The start speeds remain on the material beside the new ones, under their own names.
    for (const char* name : LL_Main::kStartSpeedNames) EXPECT_FLOAT_EQ(lava.GetFloat(name), 0.05f);
    // Both systems use the same speed from the table, one upwards and one downwards.
    const float direction[2] = {1.f, -1.f};
    vexa::ParticleSystem* systems[2] = {main().lavaParticlesUp.get(), main().lavaParticlesDown.get()};
    for (int k = 0; k < 2; ++k) {
        // Stops the test on a missing system before it is used.
        ASSERT_NE(systems[k], nullptr);
        EXPECT_FLOAT_EQ(systems[k]->emission.rateOverTime, c.emission);
        EXPECT_FLOAT_EQ(systems[k]->main.startLifetime.min, Tuning::kLavaParticleTime[n]);
        EXPECT_EQ(systems[k]->main.startColor, vexa::Color(0.2f, 0.6f, 1.f, 1.f));
        EXPECT_TRUE(systems[k]->velocityOverLifetime.enabled);
        EXPECT_FLOAT_EQ(systems[k]->velocityOverLifetime.velocity.y, direction[k] * Tuning::kLavaParticleSpeed[n]);
    }
    EXPECT_TRUE(Shown(main().finalParticles));
    // The lava look, the song and the ending wait for particleChangeTime.
    EXPECT_FALSE(Shown(main().lavaMask));
    EXPECT_FALSE(ui().gameHasEnded);
    StepSeconds(Tuning::kParticleChangeTime + 0.1);
    EXPECT_TRUE(Shown(main().lavaMask));
    EXPECT_FALSE(Shown(main().solutions));
    // The song comes from the same row as the speeds and the particles.
    EXPECT_EQ(sounds().crossfadeTrack->clip(), sounds().resultSong[n]);
    EXPECT_TRUE(sounds().crossfade);
    EXPECT_TRUE(ui().gameHasEnded);
    EXPECT_EQ(CharacterState(), "Third");
}

// One tablet and none share row 0, so the cases are named by tablet count, which stays unique
// where the index would not.
INSTANTIATE_TEST_SUITE_P(Counts, LavaLampLavaTest,
                         ::testing::Values(LavaCase{3, 2, 30.f}, LavaCase{2, 1, 15.f}, LavaCase{1, 0, 5.f}, LavaCase{0, 0, 5.f}),
                         [](const auto& info) { return "TabletsInLamp" + std::to_string(info.param.tabletsInLamp); });

TEST_F(LavaLampTest, ATabletInAndOutLeavesTheButtonAndTheLavaUsesTheFirstRow) {
    ToTabletStage();
    EXPECT_FALSE(Active("StartFinalEffect"));
    DropTablet(1);
    EXPECT_EQ(main().tablets, 1);
    // The first tablet is enough to show the button; the child needn't use all three.
    EXPECT_TRUE(Active("StartFinalEffect"));
    EXPECT_TRUE(Shown(Get<LL_Pastilla>("pastilla1").particle));
    PullTabletOut(1);
    EXPECT_EQ(main().tablets, 0);
    EXPECT_FALSE(Shown(Get<LL_Pastilla>("pastilla1").particle));
    // The button stays when the lamp is empty again, so the lava can be started with no tablets.
    EXPECT_TRUE(Active("StartFinalEffect"));
    Tap("StartFinalEffect");
    StepSeconds(Tuning::kParticleChangeTime + 0.1);
    // Zero tablets stay at row 0 instead of going to -1, which would index outside the tables.
    EXPECT_EQ(main().tablets, 0);
    EXPECT_EQ(sounds().crossfadeTrack->clip(), sounds().resultSong[0]);
    EXPECT_FLOAT_EQ(main().lavaMat->GetFloat("_Speed1"), Tuning::kTabletsSpeed1[0]);
    // All three are hidden once the lava starts, including those that weren't in the lamp.
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(Active("pastilla" + std::to_string(i)));
}

TEST_F(LavaLampTest, TheEndingShowsTheFinishButtonAfterFiveSecondsThenTheScreenAndTheMenu) {
    main().StartFinalEffect();
    main().StartFinalEffect();  // a second tap starts nothing more
    StepSeconds(Tuning::kParticleChangeTime + 0.05);
    ASSERT_TRUE(ui().gameHasEnded);
    EXPECT_FALSE(Active("FinishBtn"));
    // 4.85 s after the change, just under the five-second delay; the next 0.3 s makes 5.15 and
    // passes it.
    StepSeconds(4.8);
    EXPECT_FALSE(Active("FinishBtn"));
    StepSeconds(0.3);
    ASSERT_TRUE(Active("FinishBtn"));
    Tap("FinishBtn");
    EXPECT_TRUE(Active("finishUI"));
    EXPECT_FALSE(Active("FinishBtn"));
    EXPECT_FALSE(Active("menuUI"));
    // The menu follows the finish screen after a short delay, so it isn't there yet in the check
    // above.
    StepSeconds(0.35);
    EXPECT_TRUE(Active("menuUI"));
    // The ending's menu has no close button, because there is no game to go back to.
    EXPECT_FALSE(Active("CloseMenu"));
    EXPECT_TRUE(ChemistryEvents().empty());  // the lava lamp reports nothing
}

TEST_F(LavaLampTest, TheLampAndThePipetteAreDrawnByTheirEffects) {
    ASSERT_TRUE(vexa::MaterialEffects::Has(lavalamp::kLavaShader));
    ASSERT_TRUE(vexa::MaterialEffects::Has(lavalamp::kPipetteShader));
    main().NewColor(vexa::Color(1, 0, 0, 1));
    vexa::SurfaceLook lava = vexa::MaterialEffects::Resolve(*main().lavaMat);
    ASSERT_TRUE(lava.texture);
    // The pool at the bottom of the lamp is lava-coloured.
    vexa::Rgba8 bottom = lava.texture->GetPixel(lava.texture->width() / 2, lava.texture->height() - 2);
    EXPECT_EQ(bottom, (vexa::Rgba8{255, 0, 0, 255}));

    tip().mat->SetColor(LL_PipetaCollider::kColorsh, vexa::Color(0, 0, 1, 1));
    tip().mat->SetFloat(LL_PipetaCollider::kFillValue, 0.f);
    // Kept while the fill changes and the material is resolved again, so the second result must be
    // a separate picture and not the first one redrawn.
    vexa::TexturePtr empty = vexa::MaterialEffects::Resolve(*tip().mat).texture;
    tip().mat->SetFloat(LL_PipetaCollider::kFillValue, 1.f);
    vexa::TexturePtr full = vexa::MaterialEffects::Resolve(*tip().mat).texture;
    ASSERT_TRUE(empty && full);
    // Low enough that a full pipette has liquid at this point and an empty one has none.
    const int x = empty->width() / 2, y = empty->height() - 60;  // low in the tube
    EXPECT_NE(empty->GetPixel(x, y), full->GetPixel(x, y));
    EXPECT_EQ(full->GetPixel(x, y), (vexa::Rgba8{0, 0, 255, 255}));
}

TEST_F(LavaLampTest, TheLavaMovesFasterOnceItsSpeedsAreSet) {
    vexa::Material m(lavalamp::kLavaShader);
    m.SetFloat("Speed3", 0.05f);
    // Index 2 reads Speed3, as the names count from 1. With no _Speed3 on the material the start
    // speed is used.
    EXPECT_FLOAT_EQ(lavalamp::BlobSpeed(m, 2), 0.05f);
    // Once _Speed3 is set it takes the place of the start speed, although Speed3 is still there.
    m.SetFloat("_Speed3", 0.4f);
    EXPECT_FLOAT_EQ(lavalamp::BlobSpeed(m, 2), 0.4f);
    const float slow[4] = {0.05f, 0.05f, 0.05f, 0.05f}, fast[4] = {0.4f, 0.4f, 0.4f, 0.4f};
    // All three pictures share colour and size. The last two are also taken at the same time, so
    // the speed alone sets them apart.
    auto a = lavalamp::DrawLava(vexa::Color(1, 0, 0, 1), slow, 0.f, 32, 64);
    auto b = lavalamp::DrawLava(vexa::Color(1, 0, 0, 1), slow, 0.2f, 32, 64);
    auto c = lavalamp::DrawLava(vexa::Color(1, 0, 0, 1), fast, 0.2f, 32, 64);
    // Counts the pixels that aren't equal. Both pictures must be the same size, because the second
    // is read at the first one's indexes.
    auto differing = [](const vexa::Texture& x, const vexa::Texture& y) {
        int n = 0;
        for (size_t i = 0; i < x.pixels().size(); ++i) n += !(x.pixels()[i] == y.pixels()[i]);
        return n;
    };
    // In the same 0.2 s the faster blobs move further from the starting picture and change more of
    // its pixels.
    EXPECT_LT(differing(*a, *b), differing(*a, *c));
}

}  // namespace
}  // namespace pombo::testing

namespace pombo::testing {
namespace {

// Presses on both buttons and the texts the two counters should then show.
struct PourCase {
    const char* name;
    int water, oil;
    const char* waterText;
    const char* oilText;
};
void PrintTo(const PourCase& c, std::ostream* os) { *os << c.name << ": " << c.water << " water, " << c.oil << " oil"; }

class LavaLampCounterTest : public LavaLampTest, public ::testing::WithParamInterface<PourCase> {};

TEST_P(LavaLampCounterTest, EachButtonCountsItsPortions) {
    const PourCase& c = GetParam();
    // Gives the counters a frame even in the case without a press, where both must already read 0
    // de 10.
    Step();
    Press("WaterPress", c.water);
    Press("OilPress", c.oil);
    // The labels are references that may be unset, so this stops the test before they are read.
    ASSERT_TRUE(waterOil().waterCount && waterOil().oilCount);
    EXPECT_EQ(waterOil().waterCount->text, c.waterText);
    EXPECT_EQ(waterOil().oilCount->text, c.oilText);
}

// PastTheTop presses water twelve times: the last two are refused, so the text stops at 10 de 10.
INSTANTIATE_TEST_SUITE_P(Pours, LavaLampCounterTest,
                         ::testing::Values(PourCase{"Nothing", 0, 0, "0 de 10", "0 de 10"},
                                           PourCase{"SomeWater", 3, 0, "3 de 10", "0 de 10"},
                                           PourCase{"Both", 4, 7, "4 de 10", "7 de 10"},
                                           PourCase{"PastTheTop", 12, 10, "10 de 10", "10 de 10"}),
                         vexa::testing::ByName());

TEST_F(LavaLampTest, ThePipetteEmptiesAnywhereOverTheLampNotOnlyOverTheWater) {
    ToColorStage();
    MovePipetteTo(PotCentre(1), 1.2);
    ASSERT_FLOAT_EQ(tip().fillValue(), 1.f);
    // High in the glass, well above the water's top.
    const vexa::Vec3 high{0.f, Tuning::kLampTop - 1.f, 0};
    // Makes sure the point is above the water, measured as its centre plus half the lamp's height.
    // Should the layout change so that it isn't, the test stops here instead of passing for the
    // wrong reason.
    ASSERT_GT(high.y, water().transform().position().y + Tuning::kLampHeight / 2);
    MovePipetteTo(high, 1.2);
    // The same result as emptying in the water: one drop, of pot 1.
    EXPECT_EQ(water().dropCount, 1);
    EXPECT_EQ(water().paintColorIndex[1], 1);
    EXPECT_FLOAT_EQ(tip().fillValue(), 0.f);
}

TEST_F(LavaLampTest, TheContinueButtonSitsBesideTheLampNotOverItsBase) {
    // Filling the lamp is what brings up the button to be measured.
    FillLamp();
    ASSERT_TRUE(Active("ContinueToColor"));
    // The lamp's edge is turned from world to screen units, so that it can be compared with the
    // button's.
    const float lampRight = ScreenOfWorld({Tuning::kLampHalfWidth, 0, 0}).x;
    const auto* rect = &kit::RectOf(*vexa::GameObject::Find("ContinueToColor"));
    // The button's left edge is its centre less half its width; it is the edge nearest the lamp.
    const float left = ScreenOf("ContinueToColor").x - rect->rect().width / 2;
    EXPECT_GT(left, lampRight);
}

}  // namespace
}  // namespace pombo::testing
