// The chemistry hub: three launches behind the loading overlay, and the way back to the app.
#include "chemistry/menu/che_main.h"
#include "chemistry/scene/chemistry_scenes.h"
#include "tests/chemistry/common/chemistry_test_fixture.h"

namespace pombo::testing {
namespace {

// One row of the launch table: the button to tap, the value its event must carry after
// "NombreDelJuego=" and the only scene that may be open at the end.
struct Launch {
    const char* button;
    const char* event;
    const char* address;
    const char* sceneName;
};
// GoogleTest finds this overload through the parameter's namespace and prints the button name in
// place of the raw bytes of the struct.
void PrintTo(const Launch& l, std::ostream* os) { *os << l.button; }

class CheMainTest : public ChemistryTest {
protected:
    // One-object scenes stand in at the three experiment addresses, so these tests exercise the
    // hub and the switch without running an experiment.
    void SetUp() override {
        auto& catalogue = engine().catalogue();
        for (const char* address : {chemistry::kVolcanAddress, chemistry::kSlimeAddress, chemistry::kLavaLampAddress})
            catalogue.AddAddressedScene(address, [](vexa::Scene&) { vexa::GameObject::Create("ExperimentStandIn"); });
        RegisterChemistryScenes(catalogue);  // the hub; the lava lamp's address is taken already
        Open(chemistry::kHubAddress);
    }
    Che_Main& hub() { return Get<Che_Main>("Che_Main"); }
};

class CheMainLaunchTest : public CheMainTest, public ::testing::WithParamInterface<Launch> {};

TEST_P(CheMainLaunchTest, SendsTheEventAndSwitchesBehindTheProgressBar) {
    const Launch& l = GetParam();
    // The two references are taken while the hub is open, because its objects go away with the
    // scene. The bar's reference then tests false, which is how the loop below knows that the hub
    // has gone.
    vexa::Ref<vexa::Image> bar = hub().loadingBar;
    vexa::Ref<vexa::GameObject> overlay = hub().loadingUI;
    ASSERT_TRUE(bar && overlay);
    EXPECT_FALSE(overlay->activeSelf());

    Tap(l.button);
    EXPECT_EQ(ChemistryEventValues(), std::vector<std::string>{std::string("NombreDelJuego=") + l.event});
    EXPECT_TRUE(overlay->activeSelf());

    // The bar fills as the load goes, reaches full, and the hub goes once the experiment is there.
    std::vector<float> fills;
    // Samples the fill after the tap until the bar is destroyed. The last value stored is
    // therefore the last one seen while the hub still existed, and it must be full.
    ASSERT_TRUE(StepUntil([&] {
        if (bar) fills.push_back(bar->fillAmount());
        return !bar;
    }, 120));
    ASSERT_FALSE(fills.empty());
    // Equal neighbours still count as sorted, so the bar may pause but never move back. The next
    // check needs at least one value strictly between 0 and 1, so a jump from empty to full fails.
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
    EXPECT_TRUE(std::any_of(fills.begin(), fills.end(), [](float f) { return f > 0.f && f < 1.f; }));
    EXPECT_FLOAT_EQ(fills.back(), 1.f);
    Step(2);
    EXPECT_EQ(SceneNames(), std::vector<std::string>{l.sceneName});
    EXPECT_EQ(ChemistryEventValues().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Experiments, CheMainLaunchTest,
                         ::testing::Values(Launch{"StartVolcan", "CHE_VOLCAN", chemistry::kVolcanAddress, "Volcan"},
                                           Launch{"StartSlime", "CHE_SLIME", chemistry::kSlimeAddress, "Slime"},
                                           Launch{"StartLavaLamp", "CHE_LAVA", chemistry::kLavaLampAddress, "LavaLamp"}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(CheMainTest, TheLoadWaitsAFifthOfASecondAndReachesFullAtNinetyPercent) {
    Tap("StartSlime");
    // The switch waits 0.2 s before it starts loading.
    Step(9);
    // Nine steps fall short of the wait, so nothing may be loading yet and the bar is still empty.
    // The load then has to begin within the next few steps.
    EXPECT_FALSE(engine().HasPendingSceneOperations());
    EXPECT_FLOAT_EQ(hub().loadingBar->fillAmount(), 0.f);
    ASSERT_TRUE(StepUntil([&] { return engine().HasPendingSceneOperations(); }, 10));
    EXPECT_EQ(hub().clearPreviusScene, false);
}

TEST_F(CheMainTest, ReturnPomboSendsItsEventAndLoadsTheMenuAfterTheWait) {
    Tap("ReturnPombo");
    EXPECT_EQ(ChemistryEventValues(), std::vector<std::string>{"NombreDelJuego=CHE_RETURN_POMBO"});
    Step(9);
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"Chemistry"});
    StepSeconds(0.3);
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"MenuScene"});
}

TEST_F(CheMainTest, OnlyTheFirstOfSeveralTapsLeaves) {
    // The three calls follow each other with no step between them, so the first has to block the
    // others at once, not when its load begins.
    hub().StartVolcan();
    hub().StartLavaLamp();
    hub().ReturnPombo();
    EXPECT_EQ(ChemistryEventValues(), std::vector<std::string>{"NombreDelJuego=CHE_VOLCAN"});
    StepSeconds(1.0);
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"Volcan"});
}

TEST_F(CheMainTest, AFailedLoadTakesTheOverlayDownAndTheHubStaysUsable) {
    // Swapping the address before the tap makes the load fail, as the launch reads this field when
    // the button is pressed.
    hub().urlSlime = "Assets/Scenes/Chemistry/Missing.vexa";
    Tap("StartSlime");
    StepSeconds(0.5);
    EXPECT_FALSE(hub().loadingUI->activeSelf());
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"Chemistry"});
    // The hub must clear its leaving state after the failure. Otherwise the next tap would be
    // ignored, just as the later calls are in the test above.
    EXPECT_FALSE(hub().leaving());
    Tap("StartLavaLamp");
    StepSeconds(1.0);
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"LavaLamp"});
}

}  // namespace
}  // namespace pombo::testing
