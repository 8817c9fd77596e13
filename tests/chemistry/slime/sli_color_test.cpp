// The colour stage: the average of the drops, the glass blending to it over 1.5 s, one colour per
// 2.5 s however fast the taps come, and going on without any colour.
#include "chemistry/slime/sli_color_drop.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "tests/chemistry/slime/slime_test_fixture.h"

namespace pombo::testing {
namespace {

using vexa::Color;

// Channels are compared one by one with a small tolerance, because the averaged and blended values
// come from float arithmetic and a failure then names the channel that is off.
void ExpectColorNear(const Color& got, const Color& want) {
    EXPECT_NEAR(got.r, want.r, 1e-4f);
    EXPECT_NEAR(got.g, want.g, 1e-4f);
    EXPECT_NEAR(got.b, want.b, 1e-4f);
    EXPECT_NEAR(got.a, want.a, 1e-4f);
}

// Five of A and three of B make 40 units, above the 30 that continuing needs and below the 80 that
// lock the bottles, so each test starts on the colour screen.
class SliColorTest : public SlimeTest {
protected:
    void SetUp() override {
        OpenSlime();
        FinishSolutions(5, 3);
        ASSERT_TRUE(Shown(ui().colorUI));
    }
    // Returned by value, so a test can keep the colour from before a blend while the paint goes on
    // changing.
    Color GlassColor() { return game().glassPaint->color; }
};

// Calls CombineSolution directly at 1.6 s intervals: long enough for each 1.5 s blend to end, yet
// shorter than the 2.5 s lock, which therefore belongs to the tap and not to the mixing.
TEST_F(SliColorTest, TheMixIsTheAverageOfEveryDropWithAlphaPointSix) {
    Sli_MainGame& g = game();
    g.CombineSolution(0);
    StepSeconds(1.6);
    g.CombineSolution(0);
    StepSeconds(1.6);
    g.CombineSolution(3);
    const Color& c0 = g.colors[0];
    const Color& c3 = g.colors[3];
    // Two drops of colour 0 and one of colour 3 give (2 * c0 + c3) / 3 per channel; alpha is a
    // fixed 0.6 and not an average.
    ExpectColorNear(g.colorResult, Color((2 * c0.r + c3.r) / 3, (2 * c0.g + c3.g) / 3, (2 * c0.b + c3.b) / 3, 0.6f));
    EXPECT_EQ(g.dropCount, 3);
    EXPECT_EQ(g.paintColorIndex[0], 2);
    EXPECT_EQ(g.paintColorIndex[3], 1);
}

TEST_F(SliColorTest, TheGlassBlendsFromItsColourToTheMixInOneAndAHalfSeconds) {
    Sli_MainGame& g = game();
    const Color before = GlassColor();
    g.CombineSolution(2);
    const Color target = g.colorResult;
    EXPECT_TRUE(g.combine);
    StepSeconds(0.75);
    // The expected share comes from the game's own clock, not from a literal 0.5, so frame
    // rounding in StepSeconds cannot upset the comparison.
    ExpectColorNear(GlassColor(), Color::Lerp(before, target, g.actualTime / g.combineTime));
    EXPECT_NE(GlassColor(), target);
    StepSeconds(0.8);
    EXPECT_FALSE(g.combine);
    ExpectColorNear(GlassColor(), target);
}

TEST_F(SliColorTest, ASecondColourWithinTwoAndAHalfSecondsIsIgnored) {
    Tap("PressColor(1)");
    StepSeconds(1.0);
    Tap("PressColor(4)");
    EXPECT_TRUE(vexa::Log::Contains("JUGADOR PRESIONO EL BOTON CON INDEX: 1"));
    // Both taps are logged, so the log shows that the second reached the handler and was turned
    // down there.
    EXPECT_TRUE(vexa::Log::Contains("JUGADOR PRESIONO EL BOTON CON INDEX: 4"));
    StepSeconds(1.2);  // the first drop has melted in by now
    EXPECT_EQ(game().dropCount, 1);
    EXPECT_EQ(game().paintColorIndex[1], 1);
    // At 2.2 s a second drop tapped at 1.0 s would have melted in too, as a drop needs at most
    // 0.75 s; the zero means it was refused, not late.
    EXPECT_EQ(game().paintColorIndex[4], 0);
    EXPECT_FALSE(game().canAddColor);

    StepSeconds(0.4);  // 2.5 s after the first tap
    EXPECT_TRUE(game().canAddColor);
    Tap("PressColor(4)");
    StepSeconds(1.2);
    EXPECT_EQ(game().dropCount, 2);
    EXPECT_EQ(game().paintColorIndex[4], 1);
}

TEST_F(SliColorTest, TheDropShowsItsColourAndItsAnimationMixesItInAndRemovesIt) {
    Tap("PressColor(5)");
    vexa::GameObject* drop = vexa::GameObject::Find("colorDrop");
    ASSERT_NE(drop, nullptr);
    auto* colorDrop = drop->GetComponent<Sli_ColorDrop>();
    EXPECT_EQ(colorDrop->colorIndex, 5);
    EXPECT_EQ(drop->GetComponent<vexa::SpriteRenderer>()->sprite, colorDrop->colorSprite[5]);
    // The tap only creates the drop; the count rises later, when its animation calls back.
    EXPECT_EQ(game().dropCount, 0);
    StepSeconds(0.75);
    EXPECT_EQ(game().dropCount, 1);  // StartCombining
    StepSeconds(0.3);
    EXPECT_EQ(CountNamed("colorDrop"), 0);  // DestroyMe
}

TEST_F(SliColorTest, GoingOnNeedsNoColourAndStartsTheShake) {
    EXPECT_FALSE(shake().checkAccelerometer);
    Tap("ColorContinueBtn");
    EXPECT_TRUE(shake().checkAccelerometer);
    EXPECT_FALSE(Shown(ui().colorUI));
    EXPECT_TRUE(Shown(ui().shakeUI));
    // Either answer will do: the trigger may still be pending or may already have moved the
    // animator into its state.
    EXPECT_TRUE(Get<vexa::Animator>("scenario2Anim").IsTriggerSet("Exit") ||
                Get<vexa::Animator>("scenario2Anim").GetCurrentAnimatorStateInfo().IsName("Exit"));
}

TEST_F(SliColorTest, WithoutColourTheSlimeKeepsThePlainMixColour) {
    const Color plain = GlassColor();
    Tap("ColorContinueBtn");
    // Goes to the result without the fourteen shakes.
    ui().CanContinueToResult();
    StepSeconds(0.5);
    Tap("ShowResult");  // 5 of A and 3 of B: 62.5 %, a hard slime
    vexa::GameObject* rock = vexa::GameObject::Find("slimeRock");
    ASSERT_NE(rock, nullptr);
    // The result slime takes the glass colour but is fully opaque, hence the alpha of 1.
    ExpectColorNear(rock->GetComponent<vexa::SpriteRenderer>()->color, plain.WithAlpha(1.f));
}

}  // namespace
}  // namespace pombo::testing
