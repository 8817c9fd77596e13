// The tablet stage: the finger rule at the limit, the continue button, the mix and the counter.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "tests/chemistry/volcano/volcan_test_fixture.h"

namespace pombo::testing {
namespace {

using vexa::Color;

std::string CharacterState(Vol_Main& main) { return main.monito->GetCurrentAnimatorStateInfo().name; }

TEST_F(VolcanTest, TabletsFallOntoTheShelvesAndEnterTheVolcanoByFinger) {
    OpenVolcan();
    const float startY = tablet(1).transform().position().y;
    StepSeconds(5.0);
    EXPECT_LT(tablet(1).transform().position().y, startY - 1.f) << "the tablets fall at the start";
    EXPECT_EQ(main().actualTablets, 0) << "they land on the shelves, not in the volcano";
    EXPECT_FALSE(Shown(main().continueBotton));

    DropIntoVolcano(1);
    EXPECT_TRUE(tablet(1).insideCollider);
    EXPECT_EQ(main().actualTablets, 1);
    EXPECT_EQ(main().tabletQuantity[0], 1);
    EXPECT_TRUE(Shown(main().continueBotton));
    EXPECT_TRUE(main().firstTablet);
}

TEST_F(VolcanTest, AFifthTabletIsRefusedButOneInsideCanLeaveAndComeBack) {
    OpenVolcan();
    StepSeconds(2.0);
    for (int n = 1; n <= 4; ++n) DropIntoVolcano(n);
    ASSERT_EQ(main().actualTablets, 4);
    EXPECT_TRUE(main().CheckTabletCount());

    // The fifth does not follow the finger at all.
    const vexa::Vec3 before = tablet(5).transform().position();
    DropIntoVolcano(5);
    EXPECT_FALSE(tablet(5).insideCollider);
    EXPECT_FALSE(tablet(5).mouseDown);
    EXPECT_NEAR(tablet(5).transform().position().x, before.x, 0.3f);
    EXPECT_EQ(main().actualTablets, 4);

    // The top one of the four (the last in, a red one: kinds go red, yellow, blue) is pulled out
    // and dropped back in.
    TakeOutOfVolcano(4);
    EXPECT_FALSE(tablet(4).insideCollider);
    EXPECT_EQ(main().actualTablets, 3);
    EXPECT_FALSE(main().CheckTabletCount());
    EXPECT_EQ(main().tabletQuantity[0], 1);
    DropIntoVolcano(4);
    EXPECT_TRUE(tablet(4).insideCollider);
    EXPECT_EQ(main().actualTablets, 4);
    EXPECT_EQ(main().tabletQuantity[0], 2);
}

TEST_F(VolcanTest, TakingOutTheLastTabletHidesTheContinueButton) {
    OpenVolcan();
    StepSeconds(2.0);
    DropIntoVolcano(3);
    ASSERT_TRUE(Shown(main().continueBotton));
    TakeOutOfVolcano(3);
    EXPECT_EQ(main().actualTablets, 0);
    EXPECT_FALSE(Shown(main().continueBotton));
}

TEST_F(VolcanTest, TwoRedAndTwoBlueMixToTheirAverageWithFullAlpha) {
    OpenVolcan();
    Vol_Main& m = main();
    m.tabletColors = {Color(1, 0, 0, 0.5f), Color(0, 1, 0, 1), Color(0, 0, 1, 0.2f)};
    for (int kind : {0, 2, 0, 2}) m.AddTablet(kind);
    EXPECT_EQ(m.actualTablets, 4);
    EXPECT_EQ(m.combineColor, Color(0.5f, 0, 0.5f, 1));
    m.RemoveTablet(2);
    EXPECT_NEAR(m.combineColor.r, 2.f / 3.f, 1e-6f);
    EXPECT_NEAR(m.combineColor.b, 1.f / 3.f, 1e-6f);
    EXPECT_EQ(m.combineColor.a, 1.f);
}

TEST_F(VolcanTest, TheCountAndTheMixStayWhereTheyAreForTabletsThatWereNeverIn) {
    OpenVolcan();
    Vol_Main& m = main();
    m.RemoveTablet(1);  // never went in
    EXPECT_EQ(m.actualTablets, 0);
    EXPECT_EQ(m.tabletQuantity[1], 0);
    m.AddTablet(3);  // no such kind
    m.AddTablet(-1);
    EXPECT_EQ(m.actualTablets, 0);
    EXPECT_TRUE(vexa::Log::Contains("no tablet kind 3", vexa::LogLevel::Warning));
    const Color before = m.combineColor;
    m.CombineColors();
    EXPECT_EQ(m.combineColor, before) << "no tablets: nothing to average";
}

TEST_F(VolcanTest, LeavingTheTabletStageFreezesTheCount) {
    OpenVolcan();
    Vol_Main& m = main();
    m.AddTablet(0);
    m.AddTablet(1);
    m.GoToVolcanSelection();
    m.RemoveTablet(0);
    EXPECT_EQ(m.actualTablets, 2);
    EXPECT_EQ(m.tabletQuantity[0], 1);
    EXPECT_TRUE(m.transitionAnim->enabled());
    EXPECT_TRUE(Shown(m.tabletsPart));

    StepSeconds(2.55);
    EXPECT_FALSE(m.transitionAnim->enabled());
    EXPECT_FALSE(Shown(m.tabletsPart));
    EXPECT_FALSE(Shown(m.volcanoPart));
    StepSeconds(0.5);
    EXPECT_TRUE(Shown(m.volcanoPart));
    // The stage slides in from the right and stops in its place.
    EXPECT_GT(m.volcanoPart->transform().position().x, 0.f);
    StepSeconds(2.0);
    EXPECT_EQ(m.volcanoPart->transform().position(), vexa::Vec3(0, 0, 0));
}

TEST_F(VolcanTest, TheCharacterIsHappyAtTheFirstTabletAndSurprisedAtTheNinth) {
    OpenVolcan();
    Vol_Main& m = main();
    m.AddTablet(0);
    Step();
    EXPECT_EQ(CharacterState(m), "Feliz");
    StepSeconds(1.0);
    EXPECT_EQ(CharacterState(m), "Idle");
    for (int i = 0; i < 7; ++i) m.AddTablet(i % 3);
    Step();
    EXPECT_EQ(CharacterState(m), "Idle") << "the happy hop is for the first tablet only";
    m.AddTablet(1);
    Step();
    EXPECT_EQ(m.actualTablets, 9);
    EXPECT_EQ(CharacterState(m), "Sorpresa");
}

// The counter shows the tablets still missing: one step of the table per case.
struct CounterStep {
    int num;
    const char* state;   // the counter's animation state after the call
    int spriteNow;       // the number sprite at once (-1: unchanged)
    int spriteLater;     // and after the 1/12 s swap
    int storedAfter;     // actualTabletNubmer
};

TEST_F(VolcanTest, TheCounterFollowsItsTableStepByStep) {
    OpenVolcan();
    Vol_UIManager& u = ui();
    auto spriteIndex = [&u]() {
        for (int i = 0; i < 4; ++i)
            if (u.tabletNumber->sprite == u.spriteNumbers[static_cast<size_t>(i)]) return i;
        return -1;
    };
    const std::vector<CounterStep> steps = {
        {1, "Change", 3, 2, 1},  // "3" missing, shown after the swap
        {2, "Change", 2, 1, 2},
        {3, "Change", 0, 0, 3},  // not coming from 4: "1" at once
        {4, "Disappear", 0, 0, 4},
        {5, "Disappear", 0, 0, 4},  // above 4: nothing, not even stored
        {3, "Appear", 0, 0, 3},     // back from 4
        {0, "Change", 0, 3, 0},
    };
    for (const CounterStep& s : steps) {
        SCOPED_TRACE(s.num);
        u.ChangeNum(s.num);
        Step();
        EXPECT_EQ(u.tabletCount->GetCurrentAnimatorStateInfo().name, s.state);
        if (s.spriteNow >= 0) {
            EXPECT_EQ(spriteIndex(), s.spriteNow);
        }
        StepSeconds(0.1);
        EXPECT_EQ(spriteIndex(), s.spriteLater);
        EXPECT_EQ(u.actualTabletNubmer, s.storedAfter);
        StepSeconds(0.5);
    }
}

TEST_F(VolcanTest, AQuickSecondCountCancelsTheFirstSwap) {
    OpenVolcan();
    Vol_UIManager& u = ui();
    u.ChangeNum(2);  // would show "2" after 1/12 s
    u.ChangeNum(3);  // shows "1" at once
    StepSeconds(0.2);
    EXPECT_EQ(u.tabletNumber->sprite, u.spriteNumbers[0]);
}

}  // namespace
}  // namespace pombo::testing
