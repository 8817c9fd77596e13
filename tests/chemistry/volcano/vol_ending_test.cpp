// The volcano's ending and its ways out, with the shared end-of-experiment flow.
#include <gtest/gtest.h>

#include "tests/chemistry/volcano/volcan_test_fixture.h"

namespace pombo::testing {
namespace {

// Plays the volcano's ending and its exits by stepping simulated time and tapping buttons, then
// checks which screens are shown and which events were recorded. The fixture opens the scene
// before each test, and its helpers read the recorded event list by parameter name. Finish starts
// a timed chain: the message after about 3 s, the finish screen with the music crossfade at about
// 5.5 s, and the menu at about 6.9 s. Tests that need the menu therefore wait 7 s before they go
// on.
class VolcanEndingTest : public VolcanTest {
protected:
    void SetUp() override { OpenVolcan(); }
    int Count(const std::string& parameter) {
        int n = 0;
        for (const auto& [name, value] : ChemistryEvents()) n += name == parameter;
        return n;
    }
    float Value(const std::string& parameter) {
        for (const auto& [name, value] : ChemistryEvents())
            if (name == parameter) return value;
        return -1.f;
    }
    bool Crossfading() { return sounds().crossfade; }
};

TEST_F(VolcanEndingTest, FinishShowsTheMessageThenTheFinishScreenThenTheMenu) {
    StepSeconds(1.0);
    Vol_UIManager& u = ui();
    u.Finish(1);
    EXPECT_EQ(Count("VOL_FINALIZO"), 1) << "the ending is reported at once";
    EXPECT_NEAR(Value("VOL_FINALIZO"), 1.f, 0.05f) << "with the seconds since the scene loaded";
    // The message is due 3 s after Finish, so it is checked just before, at 2.95 s, and just
    // after, at 3.05 s.
    StepSeconds(2.95);
    EXPECT_FALSE(Shown(u.finalMessages[1]));
    StepSeconds(0.1);
    EXPECT_TRUE(Shown(u.finalMessages[1]));
    EXPECT_FALSE(Shown(u.finalMessages[0]));
    EXPECT_FALSE(Shown(u.finishUIGO));
    StepSeconds(2.4);
    EXPECT_FALSE(Crossfading());
    StepSeconds(0.1);
    EXPECT_TRUE(Shown(u.finishUIGO));
    EXPECT_TRUE(Crossfading());
    EXPECT_TRUE(sounds().crossfadeTrack->isPlaying());
    EXPECT_FALSE(u.gameHasEnded);
    // That makes 6.85 s since Finish; the next 0.1 s crosses the moment when the message goes and
    // the menu comes.
    StepSeconds(1.3);
    EXPECT_TRUE(Shown(u.finalMessages[1]));
    StepSeconds(0.1);
    EXPECT_FALSE(Shown(u.finalMessages[1]));
    EXPECT_TRUE(u.gameHasEnded);
    EXPECT_TRUE(Shown(u.menuUI));
    // The closing track takes over within its two seconds.
    StepSeconds(1.0);
    EXPECT_EQ(sounds().musicTrack->volume(), 0.f);
    EXPECT_FLOAT_EQ(sounds().crossfadeTrack->volume(), sounds().trackVolumne);

    u.Finish(2);  // a second ending changes nothing
    // Longer than the 3 s message delay, so an accepted second ending would be visible by now.
    StepSeconds(3.5);
    EXPECT_FALSE(Shown(u.finalMessages[2]));
    EXPECT_EQ(Count("VOL_FINALIZO"), 1);
}

TEST_F(VolcanEndingTest, AFinishWithoutSuchAMessageIsRefused) {
    ui().Finish(3);
    ui().Finish(-1);
    // Covers the whole chain of about 6.9 s, so an ending that was merely late would also be
    // caught.
    StepSeconds(7.0);
    EXPECT_FALSE(ui().gameHasEnded);
    EXPECT_EQ(Count("VOL_FINALIZO"), 0);
    // The refused calls must not use up the one ending: a valid index still works afterwards.
    ui().Finish(0);
    StepSeconds(7.0);
    EXPECT_TRUE(ui().gameHasEnded);
}

TEST_F(VolcanEndingTest, ARestartWhileTheVolcanoRunsAsksFirstAndCarriesTheSeconds) {
    StepSeconds(2.0);
    Tap("OpenMenu");
    Tap("RestartBtn");
    ASSERT_TRUE(Shown(ui().restartAdvice));
    EXPECT_EQ(Count("VOL_RESTART"), 0);
    StepSeconds(1.0);
    Tap("Restart");
    EXPECT_EQ(Count("VOL_RESTART"), 1);
    EXPECT_GT(Value("VOL_RESTART"), 3.f) << "the time in the popup counts";
    StepSeconds(0.1);
    EXPECT_EQ(ui().actualTabletNubmer, 0);
    // Read while the old scene is still loaded; 0.3 s later the new object must belong to a
    // different one.
    const vexa::Scene* before = vexa::GameObject::Find("Vol_Main")->scene();
    StepSeconds(0.3);
    ASSERT_NE(vexa::GameObject::Find("Vol_Main"), nullptr);
    EXPECT_NE(vexa::GameObject::Find("Vol_Main")->scene(), before) << "the volcano was loaded afresh";
}

struct WayOut {
    const char* button;
    const char* parameter;
    const char* landing;
};

TEST_F(VolcanEndingTest, EachWayOutSendsOneEventAndLeavesAfterTheWait) {
    for (const WayOut w : {WayOut{"ReturnChemistryApp", "VOL_RETURN_CHEMISTRY", "HubStandIn"},
                           WayOut{"ReturnPombo", "VOL_RETURN_APPBASE", "MenuStandIn"},
                           WayOut{"RestartBtn", "VOL_RESTART", "Vol_Main"}}) {
        SCOPED_TRACE(w.button);
        OpenVolcan();
        // Counted after loading, so the difference of two covers this pass alone.
        const size_t before = ChemistryEvents().size();
        ui().Finish(0);
        StepSeconds(7.0);
        ASSERT_TRUE(Shown(ui().menuUI));
        Tap(w.button);
        Tap(w.button);  // a hurried second tap
        EXPECT_EQ(Count(w.parameter), 1);
        EXPECT_EQ(ChemistryEvents().size(), before + 2) << "the ending and the way out";
        StepSeconds(0.3);
        EXPECT_NE(vexa::GameObject::Find(w.landing), nullptr);
    }
}

}  // namespace
}  // namespace pombo::testing
