// The result: the share of A decides the slime (65 % and below hard, 85 % and above runny), then the
// surprise, the message, the final screen and the end-of-experiment menu.
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "tests/chemistry/slime/slime_test_fixture.h"
#include "tests/support/case_names.h"

namespace pombo::testing {
namespace {

// The logged field is the percentage as text, exactly as the game prints it, so number formatting
// is checked along with the arithmetic.
struct ResultCase {
    int a, b;
    const char* logged;
    SlimeResult result;
};
// GoogleTest finds this overload by argument type and prints the case in words instead of raw
// bytes.
void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.a << " A, " << c.b << " B"; }

// The order must follow the numeric values of SlimeResult, because the tests cast the result to an
// index into this array.
const char* kResultObjects[] = {"slimeRock", "slimeCool", "slimeLiquid"};

class SliResultTest : public SlimeTest, public ::testing::WithParamInterface<ResultCase> {
protected:
    void SetUp() override { OpenSlime(); }
    // The counts as the drops left them, straight to the result screen.
    void ReachResult(int a, int b) {
        // The counters are written directly because SolutionA and SolutionB stop counting at 80
        // units, which is 16 drops, while a case such as 13 and 7 needs 20. The total is kept at
        // five units per drop, so the three fields still agree with each other.
        solutions().solutionA = a;
        solutions().solutionB = b;
        solutions().actualSolution = 5 * (a + b);
        ui().CanContinueToResult();
        StepSeconds(0.5);
        ASSERT_TRUE(Shown(ui().resultUI));
    }
};

TEST_P(SliResultTest, TheShareOfADecidesTheSlime) {
    const ResultCase& c = GetParam();
    ReachResult(c.a, c.b);
    Tap("ShowResult");
    EXPECT_TRUE(vexa::Log::Contains(std::string("porcentaje: ") + c.logged));
    const int index = static_cast<int>(c.result);
    // Comparing with i == index checks both sides at once: the chosen slime is active and the
    // other two are not.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Active(kResultObjects[i]), i == index) << kResultObjects[i];
    EXPECT_FLOAT_EQ(Get<vexa::SpriteRenderer>(kResultObjects[index]).color.a, 1.f);
    EXPECT_FALSE(Shown(ui().resultUI));

    // 2 s: the surprise; 3 s later: the message of this result.
    StepSeconds(1.9);
    EXPECT_FALSE(Active("Surprise"));
    // Since the tap the checks fall at 1.9, 2.1, 4.9 and 5.1 s, so the surprise at 2 s and the
    // message at 5 s are each bracketed by a tenth of a second.
    StepSeconds(0.2);
    EXPECT_TRUE(Active("Surprise"));
    StepSeconds(2.8);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Shown(ui().finalMessage[static_cast<size_t>(i)]));
    StepSeconds(0.2);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Shown(ui().finalMessage[static_cast<size_t>(i)]), i == index);
}

// The share is 100 * A / (A + B): 13 of 16 is 81.25, 13 of 20 is 65 and 17 of 20 is 85. Test names
// are built from the counts, such as A13B3, so no pair may appear twice.
INSTANTIATE_TEST_SUITE_P(Shares, SliResultTest,
                         ::testing::Values(ResultCase{13, 3, "81.25", SlimeResult::Cool},
                                           ResultCase{14, 2, "87.5", SlimeResult::Liquid},
                                           ResultCase{10, 6, "62.5", SlimeResult::Rock},
                                           ResultCase{13, 7, "65", SlimeResult::Rock},     // exactly 65 %: hard
                                           ResultCase{17, 3, "85", SlimeResult::Liquid},   // exactly 85 %: runny
                                           ResultCase{12, 3, "80", SlimeResult::Cool},
                                           ResultCase{9, 6, "60", SlimeResult::Rock}),
                         [](const auto& info) { return "A" + std::to_string(info.param.a) + "B" + std::to_string(info.param.b); });

// Needs no scene: the thresholds and the percentage work on a bare object, which allows values
// such as 65.01 that few drop counts could produce.
TEST(SliResultThresholds, JustEitherSideOfTheLimits) {
    Sli_MainGame game;
    EXPECT_EQ(game.ResultFor(65.f), SlimeResult::Rock);
    EXPECT_EQ(game.ResultFor(65.01f), SlimeResult::Cool);
    EXPECT_EQ(game.ResultFor(84.99f), SlimeResult::Cool);
    EXPECT_EQ(game.ResultFor(85.f), SlimeResult::Liquid);
    EXPECT_FLOAT_EQ(Sli_MainGame::PercentageOfA(13, 7), 65.f);
    EXPECT_FLOAT_EQ(Sli_MainGame::PercentageOfA(17, 3), 85.f);
    // No drops at all gives 0 rather than a division by zero.
    EXPECT_FLOAT_EQ(Sli_MainGame::PercentageOfA(0, 0), 0.f);
}

class SliEndingTest : public SlimeTest {
protected:
    void SetUp() override { OpenSlime(); }
};

// The message comes up 3.0 s into the scene. The final screen follows between 1.95 and 2.05 s
// after it, and the menu between 3.35 and 3.45 s after it. The message stays up beside the final
// screen and goes only when the menu comes.
TEST_F(SliEndingTest, TheMessageThenTheFinalScreenThenTheMenuAndTheEndEvent) {
    StepSeconds(3.0);
    ui().ShowMessage(1);
    EXPECT_TRUE(Shown(ui().finalMessage[1]));
    StepSeconds(1.95);
    EXPECT_FALSE(Shown(ui().finalUI));
    StepSeconds(0.1);
    EXPECT_TRUE(Shown(ui().finalUI));
    EXPECT_TRUE(Shown(ui().finalMessage[1]));
    StepSeconds(1.3);
    EXPECT_FALSE(Shown(ui().menu));
    EXPECT_FALSE(ui().gameHasEnded);
    // The end event must not go out before the menu is up; both are checked on either side of the
    // same tenth of a second.
    EXPECT_TRUE(ChemistryEvents().empty());
    StepSeconds(0.1);
    EXPECT_TRUE(Shown(ui().menu));
    EXPECT_TRUE(ui().gameHasEnded);
    EXPECT_FALSE(Shown(ui().finalMessage[1]));
    auto events = ChemistryEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, "SLI_FINALIZO");
    // The waits add up to 3.0 + 1.95 + 0.1 + 1.3 + 0.1 = 6.45 s, and the event carries that time
    // as its value.
    EXPECT_NEAR(events[0].second, 6.45f, 0.05f);  // seconds since the scene loaded
}

// There is no message with index 7, so nothing can be shown for it, but the timed sequence must
// still run to the menu or the player would be stuck.
TEST_F(SliEndingTest, AnUnknownMessageStillEndsTheExperiment) {
    ui().ShowMessage(7);
    StepSeconds(3.5);
    EXPECT_TRUE(ui().gameHasEnded);
    EXPECT_TRUE(Shown(ui().menu));
}

TEST_F(SliEndingTest, RestartAsksFirstWhileTheExperimentRunsAndNotAfterIt) {
    Tap("OpenMenu");
    Tap("RestartBtn");
    EXPECT_TRUE(Shown(ui().restartAdvice));
    StepSeconds(0.5);
    // While the experiment runs, the button only opens the advice; half a second later still no
    // restart has been reported.
    EXPECT_TRUE(ChemistryEvents().empty());
    Tap("CloseRestartAdvice");
    EXPECT_FALSE(Shown(ui().restartAdvice));

    ui().ShowMessage(0);
    StepSeconds(3.5);
    Tap("RestartBtn");
    EXPECT_FALSE(Shown(ui().restartAdvice));
    auto events = ChemistryEvents();
    // Two events: the end of the experiment first, then the restart that this tap caused without
    // asking.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].first, "SLI_RESTART");
    StepSeconds(0.3);
    Step(6);  // the load itself
    auto scenes = engine().loadedScenes();
    // Exactly one loaded scene means the old one has gone and was not left beside its replacement.
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]->path(), chemistry::kSlimeAddress);
    EXPECT_FALSE(ui().gameHasEnded);  // a fresh scene
}

}  // namespace
}  // namespace pombo::testing

namespace pombo::testing {
namespace {

// The index is the one given to ShowMessage: 0 for hard, 1 for the right mix, 2 for runny.
struct SlimeWordsCase {
    const char* name;
    int index;
    const char* words;
};
void PrintTo(const SlimeWordsCase& c, std::ostream* os) { *os << c.name << " (ending " << c.index << ")"; }

class SliEndingWordsTest : public SlimeTest, public ::testing::WithParamInterface<SlimeWordsCase> {
protected:
    void SetUp() override { OpenSlime(); }
};

TEST_P(SliEndingWordsTest, TheFinalScreenSaysWhatHappened) {
    ui().ShowMessage(GetParam().index);
    // Just past the 2 s at which the final screen appears, and well before the menu follows.
    StepSeconds(2.1);
    ASSERT_TRUE(Shown(ui().finalUI));
    // The path is looked up below finalUI, so renaming Banner or Title in the scene breaks this
    // line.
    auto* title = ui().finalUI->transform().Find("Banner/Title")->gameObject().GetComponent<vexa::Text>();
    EXPECT_EQ(title->text, GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(Endings, SliEndingWordsTest,
                         ::testing::Values(SlimeWordsCase{"RockHard", 0, "¡Buen intento! Prueba otra mezcla"},
                                           SlimeWordsCase{"JustRight", 1, "¡Lo lograste!"},
                                           SlimeWordsCase{"Runny", 2, "¡Casi! Prueba otra mezcla"}),
                         vexa::testing::ByName());

}  // namespace
}  // namespace pombo::testing
