// The experiments' shared ending and leaving, through a small experiment built on the shared parts.
#include "chemistry/lavalamp/ll_analytics.h"
#include "chemistry/common/experiment_analytics.h"
#include "chemistry/common/experiment_menu_kit.h"
#include "chemistry/common/experiment_menu_panel.h"
#include "chemistry/common/experiment_screen_flow.h"
#include "tests/chemistry/common/chemistry_test_fixture.h"

namespace pombo::testing {
namespace {

constexpr const char* kExperimentAddress = "Assets/Scenes/Chemistry/TestExperiment.vexa";

class Test_Analytics : public ExperimentAnalytics<Test_Analytics> {
public:
    // The prefix heads the event parameters, as in TST_RESTART and TST_FINALIZO.
    Test_Analytics() : ExperimentAnalytics("TST_") {}
};

class Test_UIManager : public ExperimentScreenFlow {
public:
    // The address is the one the scene is registered under, so a restart can load it again. The
    // second argument matches the button the tests tap to go back to chemistry.
    Test_UIManager() : ExperimentScreenFlow(kExperimentAddress, "ReturnVavurOdizezuro") {}
    void ReturnVavurOdizezuro() { BackToChemistry(); }

protected:
    // Read from the instance at each call and not stored, so a reloaded scene reports through its
    // own analytics object.
    ExperimentAnalyticsBase* experimentAnalytics() const override { return Test_Analytics::instance.get(); }
};

void BuildTestExperiment(vexa::Scene&) {
    auto& cameraGo = vexa::GameObject::Create("Main Camera");
    cameraGo.SetTag("MainCamera");
    cameraGo.AddComponent<vexa::Camera>().orthographic = true;
    vexa::GameObject::Create("Test_Analytics").AddComponent<Test_Analytics>();
    auto& flow = vexa::GameObject::Create("Test_UIManager").AddComponent<Test_UIManager>();
    BuildExperimentMenus(flow, {"finishUI", "menuUI"});
}

class ExperimentFlowTest : public ChemistryTest {
protected:
    void SetUp() override {
        StandInForTheHub();
        // Registered as a builder, so a restart runs BuildTestExperiment again and gets fresh
        // objects.
        engine().catalogue().AddAddressedScene(kExperimentAddress, BuildTestExperiment);
        Open(kExperimentAddress);
        sceneHandle_ = engine().activeScene()->handle();
    }
    Test_UIManager& flow() { return Get<Test_UIManager>("Test_UIManager"); }
    // Compares handles because a restarted scene has the same name as the one it replaces. No
    // active scene counts as a different one.
    bool SameScene() const { return engine_->activeScene() && engine_->activeScene()->handle() == sceneHandle_; }
    // The menu as a child reaches it before the ending: the in-game button.
    void OpenMenu() { Tap("OpenMenu"); }
    // Sets the ended state directly instead of playing to it. The menu panel is still hidden at
    // this point, so it is reached through its parent's transform, and one step lets the screen
    // follow the new state.
    void EndExperiment() {
        flow().gameHasEnded = true;
        vexa::GameObject::Find("ExperimentMenus")->transform().Find("menuUI")->gameObject().SetActive(true);
        Step();
    }

    int sceneHandle_ = 0;
};

TEST_F(ExperimentFlowTest, RestartBeforeTheEndAsksFirstAndChangesNothingUntilConfirmed) {
    OpenMenu();
    Tap("RestartBtn");
    EXPECT_TRUE(Active("restartAdvice"));
    // Far longer than the 0.2 s wait before a scene change, so a restart begun by the first tap
    // would show here.
    StepSeconds(1.0);
    EXPECT_TRUE(SameScene());
    EXPECT_TRUE(ChemistryEvents().empty());

    // "No" goes back to the experiment; asking again shows the popup again.
    Tap("CloseRestartAdvice");
    EXPECT_FALSE(Active("restartAdvice"));
    EXPECT_FALSE(flow().leaving());
    Tap("RestartBtn");
    ASSERT_TRUE(Active("restartAdvice"));
    Tap("Restart");
    // The event is sent on confirming, before the scene changes.
    ASSERT_EQ(ChemistryEvents().size(), 1u);
    EXPECT_EQ(ChemistryEvents()[0].first, "TST_RESTART");
    // 0.3 s covers the 0.2 s wait and the load that follows.
    StepSeconds(0.3);
    EXPECT_FALSE(SameScene());
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"TestExperiment"});
    EXPECT_FALSE(Active("restartAdvice"));
}

TEST_F(ExperimentFlowTest, RestartAfterTheEndActsAtOnce) {
    EndExperiment();
    // The same button as before the end, but gameHasEnded is now set, so it skips the popup and
    // acts directly.
    Tap("RestartBtn");
    EXPECT_FALSE(Active("restartAdvice"));
    ASSERT_EQ(ChemistryEvents().size(), 1u);
    EXPECT_EQ(ChemistryEvents()[0].first, "TST_RESTART");
    StepSeconds(0.3);
    EXPECT_FALSE(SameScene());
}

TEST_F(ExperimentFlowTest, TheRestartEventCarriesTheSecondsSinceTheSceneLoadedIncludingThePopup) {
    StepSeconds(3.0);
    OpenMenu();
    Tap("RestartBtn");
    StepSeconds(2.0);  // thinking about it
    // Read before the tap, because the tap itself lets frames pass and the scene is about to be
    // replaced. Those frames are why the comparison below allows 2.5 of them.
    const float expected = Get<Test_Analytics>("Test_Analytics").timer;
    Tap("Restart");
    ASSERT_EQ(ChemistryEvents().size(), 1u);
    // 3 s of play and 2 s at the popup make 5 s, and the frames of the taps bring it above that,
    // so the popup doesn't stop the timer.
    EXPECT_GT(ChemistryEvents()[0].second, 5.0f);
    EXPECT_NEAR(ChemistryEvents()[0].second, expected, 2.5 * kFrame);
}

// One way to leave: the button tapped, whether the experiment has ended, the event parameter
// expected and the scenes loaded afterwards.
struct WayOut {
    const char* button;
    bool afterEnd;
    const char* parameter;
    std::vector<std::string> destination;
};
// GoogleTest finds this by argument lookup and shows it when a case fails, instead of the struct's
// raw bytes.
void PrintTo(const WayOut& w, std::ostream* os) { *os << w.button << (w.afterEnd ? " after the end" : " during play"); }

class ExperimentWayOutTest : public ExperimentFlowTest, public ::testing::WithParamInterface<WayOut> {};

TEST_P(ExperimentWayOutTest, SendsExactlyOneEventAndChangesSceneAfterTheWait) {
    const WayOut& w = GetParam();
    // Both branches leave the menu open, which the button needs before its position can be read.
    if (w.afterEnd) EndExperiment();
    else OpenMenu();
    // Taken once, so the three raw touches land on the same point whatever the first one does to
    // the button.
    const vexa::Vec2 at = ScreenOf(w.button);
    // A hurried child taps three times.
    for (int i = 0; i < 3; ++i) {
        engine().input().FeedTouchDown(0, at);
        Step();
        engine().input().FeedTouchUp(0);
        Step();
    }
    // The first tap sets the flow leaving, so the other two add no event.
    ASSERT_EQ(ChemistryEvents().size(), 1u);
    EXPECT_EQ(ChemistryEvents()[0].first, w.parameter);
    // Four frames have passed since the first tap; nothing moves until 0.2 s (12 frames).
    Step(7);
    EXPECT_TRUE(SameScene());
    EXPECT_FALSE(engine().HasPendingSceneOperations());
    // 4 + 7 frames were 11, one short of the wait; three more make 14 and pass it. The load may
    // then be pending or already done, and both are accepted.
    Step(3);
    EXPECT_TRUE(engine().HasPendingSceneOperations() || !SameScene());
    StepSeconds(0.2);
    EXPECT_FALSE(SameScene());
    EXPECT_EQ(SceneNames(), w.destination);
    // Counted again after the change, since leaving the old scene or building the new one must not
    // report anything.
    EXPECT_EQ(ChemistryEvents().size(), 1u);
}

// Restart appears only after the end because during play it opens the popup and needs a second
// tap. The button and the phase together give each case a unique name.
INSTANTIATE_TEST_SUITE_P(Ways, ExperimentWayOutTest,
                         ::testing::Values(WayOut{"RestartBtn", true, "TST_RESTART", {"TestExperiment"}},
                                           WayOut{"ReturnVavurOdizezuro", false, "TST_RETURN_CHEMISTRY", {"Chemistry"}},
                                           WayOut{"ReturnVavurOdizezuro", true, "TST_RETURN_CHEMISTRY", {"Chemistry"}},
                                           WayOut{"ReturnPombo", false, "TST_RETURN_APPBASE", {"MenuScene"}},
                                           WayOut{"ReturnPombo", true, "TST_RETURN_APPBASE", {"MenuScene"}}),
                         [](const auto& info) { return std::string(info.param.button) + (info.param.afterEnd ? "AfterTheEnd" : "DuringPlay"); });

TEST_F(ExperimentFlowTest, TheEndingIsReportedWithTheTimerAndTheTimerFollowsScaledTime) {
    auto& analytics = Get<Test_Analytics>("Test_Analytics");
    StepSeconds(1.0);
    // Frames go on passing at scale 0 but scaled time stands still, so of the two seconds stepped
    // just one is counted.
    vexa::Time::SetTimeScale(0.f);
    StepSeconds(1.0);
    vexa::Time::SetTimeScale(1.f);
    // The extra frame is the step taken when the scene was opened.
    EXPECT_NEAR(analytics.timer, 1.0f + kFrame, 2 * kFrame);
    analytics.EndGame();
    ASSERT_EQ(ChemistryEvents().size(), 1u);
    EXPECT_EQ(ChemistryEvents()[0].first, "TST_FINALIZO");
    EXPECT_FLOAT_EQ(ChemistryEvents()[0].second, analytics.timer);
    EXPECT_EQ(Test_Analytics::instance.get(), &analytics);
}

TEST_F(ExperimentFlowTest, TheInGameMenuOpensAndClosesOnlyWhileTheExperimentRuns) {
    EXPECT_TRUE(Active("OpenMenu"));
    EXPECT_FALSE(Active("menuUI"));
    Tap("OpenMenu");
    EXPECT_TRUE(Active("menuUI"));
    EXPECT_TRUE(Active("CloseMenu"));
    EXPECT_FALSE(Active("OpenMenu"));
    Tap("CloseMenu");
    EXPECT_FALSE(Active("menuUI"));
    EXPECT_TRUE(Active("OpenMenu"));

    // After the ending the menu stays up but can't be closed, so the child has to pick one of its
    // ways out.
    EndExperiment();
    EXPECT_FALSE(Active("OpenMenu"));
    EXPECT_FALSE(Active("CloseMenu"));
    EXPECT_TRUE(Active("menuUI"));
    EXPECT_TRUE(ChemistryEvents().empty());
}

// Runs on the plain chemistry fixture with the component alone, as no experiment scene is needed
// to call its reports.
TEST_F(ChemistryTest, TheLavaLampAnalyticsIsSilentAndDoesNotCount) {
    auto& go = vexa::GameObject::Create("LL_Analytics");
    auto& analytics = go.AddComponent<LL_Analytics>();
    StepSeconds(1.0);
    analytics.EndGame();
    analytics.Restart();
    analytics.QuitToChemistry();
    analytics.ReturnBase();
    // Exactly zero after a second of frames: the timer doesn't advance at all, rather than
    // counting without being sent.
    EXPECT_EQ(analytics.timer, 0.f);
    EXPECT_FALSE(analytics.sends());
    EXPECT_TRUE(ChemistryEvents().empty());
    // The instance is set even though nothing is sent, so callers can use it like the other
    // experiments' analytics.
    EXPECT_EQ(LL_Analytics::instance.get(), &analytics);
}

}  // namespace
}  // namespace pombo::testing
