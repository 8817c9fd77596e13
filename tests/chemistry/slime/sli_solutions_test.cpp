// Counting the solutions: the continue threshold, the 80-unit lock and its OK, and going on only
// with both solutions.
#include "chemistry/slime/sli_bottle.h"
#include "engine/anim/animator.h"
#include "tests/chemistry/slime/slime_test_fixture.h"

namespace pombo::testing {
namespace {

class SliSolutionsTest : public SlimeTest {
protected:
    void SetUp() override { OpenSlime(); }
    // The height of the liquid inside the glass, which stands for the amount poured.
    float Level() { return solutions().solution->localPosition().y; }
    // Looks the bottle up by its object name, so the spelling must match the scene's, odd as it
    // is.
    Sli_Bottle& Bottle(const char* name) { return Get<Sli_Bottle>(name); }
};

// Five drops make 25 units, one drop short of the limit; the sixth reaches exactly 30, which is
// enough. The last drop is of the other solution, so the threshold looks at the total and not at
// one counter.
TEST_F(SliSolutionsTest, EachDropAddsFiveUnitsAndTheContinueButtonComesAtThirty) {
    const float empty = Level();
    for (int i = 0; i < 5; ++i) solutions().SolutionA();
    EXPECT_EQ(solutions().actualSolution, 25);
    EXPECT_EQ(solutions().solutionA, 5);
    // 25 units raise the level by 0.5, which is 0.1 for each drop.
    EXPECT_NEAR(Level() - empty, 0.5f, 1e-4f);
    EXPECT_FALSE(solutions().playerCanContinue);
    EXPECT_FALSE(Shown(ui().solutionContinueBtn));

    solutions().SolutionB();
    EXPECT_EQ(solutions().actualSolution, 30);
    EXPECT_EQ(solutions().solutionB, 1);
    EXPECT_TRUE(solutions().playerCanContinue);
    EXPECT_TRUE(Shown(ui().solutionContinueBtn));
}

// Sixteen drops of five units reach 80, where the lock closes. With both solutions in the glass
// the popup is the one for a full glass, not the one for a missing solution.
TEST_F(SliSolutionsTest, EightOfEachLockTheBottlesUntilOkEmptiesTheGlass) {
    const float empty = Level();
    for (int i = 0; i < 8; ++i) {
        solutions().SolutionA();
        solutions().SolutionB();
    }
    EXPECT_EQ(solutions().actualSolution, 80);
    EXPECT_TRUE(solutions().maxSolutionReached);
    EXPECT_TRUE(Shown(solutions().maxSolutionGO));
    EXPECT_FALSE(Shown(solutions().onlyOneSolutionGO));
    EXPECT_FALSE(Bottle("solutuioAScript").canPress);
    EXPECT_FALSE(Bottle("solutuioBScript").canPress);

    // Locked: a landing drop is ignored and a tap on a bottle makes no drop.
    solutions().SolutionA();
    // The ninth drop of A leaves the counter at 8, so a drop already falling when the lock closes
    // cannot push the total past 80.
    EXPECT_EQ(solutions().solutionA, 8);
    Bottle("solutuioAScript").FingerDown();
    EXPECT_EQ(CountNamed("drop"), 0);

    // OK at the lock undoes everything together: counters, total, level, lock flag and both
    // bottles. Any one left behind would spoil the next attempt.
    Tap("OkCombineBoth");
    EXPECT_FALSE(Shown(solutions().maxSolutionGO));
    EXPECT_EQ(solutions().solutionA, 0);
    EXPECT_EQ(solutions().solutionB, 0);
    EXPECT_EQ(solutions().actualSolution, 0);
    EXPECT_FALSE(solutions().maxSolutionReached);
    EXPECT_NEAR(Level(), empty, 1e-4f);
    EXPECT_TRUE(Bottle("solutuioAScript").canPress);
    EXPECT_TRUE(Bottle("solutuioBScript").canPress);
}

// The same total of 80 with a single solution picks the other popup, and its OK empties the glass
// as well because the lock was reached.
TEST_F(SliSolutionsTest, SixteenDropsOfOneSolutionShowTheOnlyOnePopupAtTheLock) {
    for (int i = 0; i < 16; ++i) solutions().SolutionB();
    EXPECT_TRUE(solutions().maxSolutionReached);
    EXPECT_TRUE(Shown(solutions().onlyOneSolutionGO));
    EXPECT_FALSE(Shown(solutions().maxSolutionGO));
    Tap("OkCombineBoth");
    EXPECT_EQ(solutions().solutionB, 0);
    EXPECT_FALSE(Shown(solutions().onlyOneSolutionGO));
}

struct OneSided {
    int a, b;
};
void PrintTo(const OneSided& c, std::ostream* os) { *os << c.a << " A, " << c.b << " B"; }

// Takes the scene and helpers from SliSolutionsTest and only adds the parameter.
class SliOnlyOneSolutionTest : public SliSolutionsTest, public ::testing::WithParamInterface<OneSided> {};

// Six drops make 30 units and seven make 35: enough for the continue button but below the lock, so
// only the missing solution can be what holds the player back.
TEST_P(SliOnlyOneSolutionTest, ContinuingShowsThePopupAndStaysInTheStage) {
    for (int i = 0; i < GetParam().a; ++i) solutions().SolutionA();
    for (int i = 0; i < GetParam().b; ++i) solutions().SolutionB();
    Tap("solutionContinueBtn");
    EXPECT_TRUE(Shown(solutions().onlyOneSolutionGO));
    EXPECT_TRUE(Shown(ui().solutionUI));
    EXPECT_FALSE(Shown(ui().colorUI));
    // The glass must keep sliding, as the player still has drops to add.
    EXPECT_FALSE(vaso().endMovement);

    // Its OK only closes it: nothing to empty below the lock.
    Tap("OkCombineBoth");
    EXPECT_FALSE(Shown(solutions().onlyOneSolutionGO));
    EXPECT_EQ(solutions().solutionA, GetParam().a);
    EXPECT_EQ(solutions().solutionB, GetParam().b);
    // Longer than the 1.0 to 1.3 s that the combiner takes to arrive when both solutions are
    // there, so its absence is not a matter of waiting.
    StepSeconds(1.5);
    EXPECT_FALSE(Active("scenario2Anim"));
}

INSTANTIATE_TEST_SUITE_P(Cases, SliOnlyOneSolutionTest, ::testing::Values(OneSided{6, 0}, OneSided{0, 7}),
                         [](const auto& info) { return info.param.a > 0 ? "OnlyA" : "OnlyB"; });

TEST_F(SliSolutionsTest, ContinuingWithBothStopsTheGlassAndBringsTheCombinerAfterAMoment) {
    for (int i = 0; i < 4; ++i) solutions().SolutionA();
    for (int i = 0; i < 3; ++i) solutions().SolutionB();
    // Gives the glass time to slide off the centre; otherwise the later check for x at 0 would
    // prove little.
    Step(10);
    Tap("solutionContinueBtn");
    EXPECT_TRUE(vaso().endMovement);
    EXPECT_FALSE(Shown(ui().solutionUI));
    EXPECT_TRUE(Shown(ui().colorUI));
    EXPECT_TRUE(Get<vexa::Animator>("scenario1Anim").enabled());
    EXPECT_FALSE(Active("scenario2Anim"));

    // The combiner must still be away at 1.0 s and be there by 1.3 s, after the glass has reached
    // the centre.
    StepSeconds(1.0);
    EXPECT_FALSE(Active("scenario2Anim"));
    EXPECT_NEAR(vaso().transform().localPosition().x, 0.f, 1e-4f);  // glided to the centre within 1 s
    StepSeconds(0.3);
    ASSERT_TRUE(Active("scenario2Anim"));
    auto& combiner = Get<vexa::Animator>("scenario2Anim");
    StepSeconds(1.0);
    EXPECT_TRUE(combiner.GetCurrentAnimatorStateInfo().IsName("Ready"));
}

}  // namespace
}  // namespace pombo::testing
