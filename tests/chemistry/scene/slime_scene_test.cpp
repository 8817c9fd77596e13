// The whole slime played with fingers, the accelerometer and a key, from the first drop to the
// end-of-experiment menu and out of the scene.
#include <cmath>

#include "chemistry/slime/sli_bottle.h"
#include "engine/render/sprite_renderer.h"
#include "tests/chemistry/slime/slime_test_fixture.h"

namespace pombo::testing {
namespace {

class SlimeSceneTest : public SlimeTest {
protected:
    float GlassX() { return vaso().transform().position().x; }

    // Taps the bottle whenever the glass passes under it until `count` drops of it have landed in
    // the glass; every drop is waited for, so none lands after the count is reached.
    void FillFrom(const char* bottleName, const int& landed, int count) {
        const float bottleX = Get<Sli_Bottle>(bottleName).transform().position().x;
        for (int attempt = 0; attempt < 200 && landed < count; ++attempt) {
            ASSERT_TRUE(StepUntil([&] { return std::abs(GlassX() - bottleX) < 0.25f; }, 600));
            Tap(bottleName);
            ASSERT_TRUE(StepUntil([&] { return CountNamed("drop") == 0; }, 180));
        }
        ASSERT_EQ(landed, count) << bottleName;
    }

    void ShakeOnce() {
        engine().input().SetAcceleration({2.8f, 0.6f, -1.f});
        Step();
        engine().input().SetAcceleration({0.f, 0.f, -1.f});
        StepSeconds(0.15);
    }

    std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const auto& [name, seconds] : ChemistryEvents()) names.push_back(name);
        return names;
    }
};

TEST_F(SlimeSceneTest, PlaysFromTheBottlesToTheMenuAndBackToChemistry) {
    OpenSlime();
    EXPECT_TRUE(Shown(ui().solutionUI));

    // Solutions: 9 drops of A and 3 of B (75 %), aimed at the sliding glass.
    FillFrom("solutuioAScript", solutions().solutionA, 9);
    FillFrom("solutuioBScript", solutions().solutionB, 3);
    EXPECT_EQ(solutions().actualSolution, 60);
    EXPECT_TRUE(Active("solutionContinueBtn"));
    Tap("solutionContinueBtn");
    StepSeconds(2.2);
    ASSERT_TRUE(Shown(ui().colorUI));
    ASSERT_TRUE(Active("scenario2Anim"));

    // Colour: red, then blue once the combiner is free again.
    Tap("PressColor(0)");
    StepSeconds(2.6);
    Tap("PressColor(3)");
    StepSeconds(2.6);
    const auto& colors = game().colors;
    const vexa::Color mix = game().glassPaint->color;
    EXPECT_NEAR(mix.r, (colors[0].r + colors[3].r) / 2, 1e-3f);
    EXPECT_NEAR(mix.b, (colors[0].b + colors[3].b) / 2, 1e-3f);
    EXPECT_NEAR(mix.a, 0.6f, 1e-3f);
    Tap("ColorContinueBtn");
    ASSERT_TRUE(Shown(ui().shakeUI));

    // Shake: 13 shakes of the device and a last one with Space.
    for (int n = 0; n < 13; ++n) ShakeOnce();
    EXPECT_EQ(shake().actualQuantity, 13);
    engine().input().FeedKey(vexa::Key::Space, true);
    Step();
    engine().input().FeedKey(vexa::Key::Space, false);
    EXPECT_TRUE(Active("smoke"));
    StepSeconds(0.5);
    ASSERT_TRUE(Shown(ui().resultUI));

    // Result: just right (only the hard slime takes the mixed colour), then the message, the final
    // screen and the menu.
    Tap("ShowResult");
    ASSERT_TRUE(Active("slimeCool"));
    const vexa::Color slime = Get<vexa::SpriteRenderer>("slimeCool").color;
    EXPECT_GT(std::fabs(slime.r - mix.r) + std::fabs(slime.g - mix.g) + std::fabs(slime.b - mix.b), 0.05f);
    StepSeconds(5.1);
    EXPECT_TRUE(Active("finalMessage1"));
    StepSeconds(3.5);
    EXPECT_TRUE(Shown(ui().menu));
    EXPECT_TRUE(Shown(ui().finalUI));
    EXPECT_FALSE(Active("finalMessage1"));
    EXPECT_EQ(EventNames(), std::vector<std::string>{"SLI_FINALIZO"});

    // Out by "more experiments": one event with the seconds played, the hub 0.2 s later.
    Tap("ReturnVavurOdizezuro");
    ASSERT_EQ(EventNames(), (std::vector<std::string>{"SLI_FINALIZO", "SLI_RETURN_CHEMISTRY"}));
    const auto events = ChemistryEvents();
    EXPECT_GT(events[1].second, events[0].second);
    EXPECT_TRUE(StepUntil([] { return Active("HubStandIn"); }, 30));
    EXPECT_FALSE(Active("MainGame"));
}

TEST_F(SlimeSceneTest, TheInGameMenuLeavesForTheAppBeforeTheEnd) {
    OpenSlime();
    StepSeconds(1.0);
    Tap("OpenMenu");
    ASSERT_TRUE(Shown(ui().menu));
    Tap("ReturnPombo");
    Tap("ReturnPombo");  // a hurried second tap changes nothing
    ASSERT_EQ(EventNames(), std::vector<std::string>{"SLI_RETURN_APPBASE"});
    EXPECT_NEAR(ChemistryEvents()[0].second, 1.05f, 0.05f);
    EXPECT_TRUE(StepUntil([] { return Active("MenuStandIn"); }, 30));
}

}  // namespace
}  // namespace pombo::testing
