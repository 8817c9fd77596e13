// The level HUD: the creativity meter as the player's health, the damage flash, win and lose with
// "TL_LEVEL_REACHED" and their events, the first-time tutorial's frozen time, pause, and the ways on.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/ui/image.h"
#include "reziziv/hud/tlui_manager.h"
#include "reziziv/level/tl_main_game.h"
#include "tests/reziziv/common/shooter_fixture.h"
#include "tests/support/case_names.h"

namespace pombo {
namespace {

using namespace vexa;
namespace keys = reziziv::keys;

// Drives the level HUD through a small scene and checks what it leaves behind in its own fields,
// the panels, the stored preferences, the sent events and the loaded scenes. Build stores the game
// mode, creates the HUD with its panels and canvas image, and runs one frame; until then hud is an
// empty reference, so tests call it first. Preferences that steer the start, such as the tutorial
// flag, have to be stored before Build. After that a test calls the HUD's methods directly and
// steps simulated time to let flashes, clocks and scene changes run. Preferences and events
// outlive a second Build in the same test.
class Hud : public testing::ShooterTest {
protected:
    void Build(int level, int mode = reziziv::kJoystick) {
        // Stored before the scene exists, so the HUD finds the mode when it starts; this is how
        // itsVR comes to be set without the fixture touching it.
        Prefs::SetInt(keys::kGameMode, mode);
        World([this, level] {
            GameObject& go = GameObject::Create("TL_MainGame");
            go.AddComponent<TL_MainGame>();
            hud = Ref<TLUI_Manager>(&go.AddComponent<TLUI_Manager>());
            hud->actualLevel = level;
            // GameplayUI alone starts shown and the others start hidden, so a test that expects a
            // panel to change sees a real change.
            auto panel = [](const char* name, bool shown) {
                GameObject& p = GameObject::Create(name);
                p.SetActive(shown);
                return Ref<GameObject>(&p);
            };
            hud->tutorialGO = panel("Tutorial", false);
            hud->gameplayUI = panel("GameplayUI", true);
            hud->lostUI = panel("LostUI", false);
            hud->pauseUI = panel("PauseUI", false);
            hud->levelFinished = panel("LevelFinished", false);
            hud->winVRGO = panel("WinVR", false);
            hud->avisoSalida = panel("AvisoSalida", false);
            GameObject& canvas = GameObject::Create("Canvas");
            // This image serves two checks: it is the damage flash, and the last level's win is
            // read from it by looking up "Canvas" by name.
            hud->danioPanel = Ref<Image>(&canvas.AddComponent<Image>());
        });
        // Runs the components' first frame. The clock may already hold that one frame afterwards,
        // which is why the tutorial test measures from a snapshot.
        Step();
    }
    Ref<TLUI_Manager> hud;
};

struct HitCase {
    const char* name;
    float from;
    int hits;
    bool lost;
};
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class CreativityHits : public Hud, public ::testing::WithParamInterface<HitCase> {};

TEST_P(CreativityHits, ALevelIsLostOnlyWhenAHitLeavesNoCreativity) {
    Build(2);
    hud->creativity = GetParam().from;
    // The loop does not stop at a defeat. Six hits from 1.0 take the meter just above zero at the
    // fifth and to about -0.2 at the sixth.
    for (int i = 0; i < GetParam().hits; ++i) hud->MakeDamage(0.2f);
    EXPECT_EQ(hud->playerLost, GetParam().lost);
    EXPECT_EQ(hud->lostUI->activeSelf(), GetParam().lost);
}

// Zero already counts as lost: 0.2 - 0.2 is exactly 0, while 0.3 - 0.2 leaves about 0.1 and play
// goes on.
INSTANTIATE_TEST_SUITE_P(Hits, CreativityHits,
                         ::testing::Values(HitCase{"OneHitFromATenth", 0.1f, 1, true}, HitCase{"OneHitFromAFifth", 0.2f, 1, true},
                                           HitCase{"OneHitFromThreeTenths", 0.3f, 1, false},
                                           // 32-bit floats leave 3e-8 after five hits: still playing.
                                           HitCase{"FiveHitsFromFull", 1.f, 5, false}, HitCase{"SixHitsFromFull", 1.f, 6, true}),
                         vexa::testing::ByName());

TEST_F(Hud, TheMeterFollowsCreativityAndARewardNeverPassesFull) {
    Build(2);
    GameObject& go = GameObject::Create("Meter");
    hud->creatividadImg = Ref<Image>(&go.AddComponent<Image>());
    hud->MakeDamage(0.25f);
    EXPECT_FLOAT_EQ(hud->creatividadImg->fillAmount(), 0.75f);
    // Red is the missing share and green the remaining one: after a hit of 0.25, red is 1 - 0.75 =
    // 0.25 and green is 0.75.
    EXPECT_FLOAT_EQ(hud->creatividadImg->color.r, 0.25f);
    EXPECT_FLOAT_EQ(hud->creatividadImg->color.g, 0.75f);
    hud->MakeCreativity(0.2f);
    // The second reward would reach 0.75 + 0.2 + 0.2 = 1.15, so this is the call that meets the
    // upper limit.
    hud->MakeCreativity(0.2f);
    EXPECT_FLOAT_EQ(hud->creativity, 1.f);
}

TEST_F(Hud, AHitFlashesUpToSevenTenthsOverAHalfFlashAndBackAndVibrates) {
    Build(2);
    // The count belongs to the device and not to this HUD, so the test compares it with its value
    // before the hit.
    const int vibrations = Device::vibrationCount();
    hud->MakeDamage(0.1f);
    EXPECT_EQ(Device::vibrationCount(), vibrations + 1);
    StepSeconds(0.15);
    EXPECT_NEAR(hud->danioPanel->color.a, 0.7f, 0.05f);
    // Now 0.23 s after the hit. With a fade as long as the 0.15 s rise, 0.7 * (1 - 0.08 / 0.15) is
    // about 0.33, inside the band around 0.35.
    StepSeconds(0.08);
    EXPECT_NEAR(hud->danioPanel->color.a, 0.35f, 0.06f);
    StepSeconds(0.1);
    EXPECT_FALSE(hud->damageAlert);
    EXPECT_NEAR(hud->danioPanel->color.a, 0.f, 1e-4f);
}

TEST_F(Hud, WinningLevelTwoThenLevelOneLeavesTheReachedLevelAtTwo) {
    Build(2);
    hud->StartGame();
    StepSeconds(3);
    hud->Win();
    EXPECT_EQ(Prefs::GetInt(keys::kLevelReached), 2);
    EXPECT_TRUE(hud->levelFinished->activeSelf());
    EXPECT_FALSE(hud->gameplayUI->activeSelf());
    // Without this flag the first level would start with frozen time and the tutorial, and the two
    // seconds below would not count.
    Prefs::SetInt(keys::kTutoReady, 1);
    Build(1);
    hud->StartGame();
    StepSeconds(2);
    hud->Win();
    // A win stores the level only if it raises the record, so replaying level 1 keeps 2.
    EXPECT_EQ(Prefs::GetInt(keys::kLevelReached), 2);
    const auto events = ShooterEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].first, "TL_NORMAL_FINAL_WIN_2");
    EXPECT_NEAR(events[0].second, 3.f, 0.05f);
    EXPECT_EQ(events[1].first, "TL_NORMAL_FINAL_WIN_1");
    EXPECT_NEAR(events[1].second, 2.f, 0.05f);
}

TEST_F(Hud, LosingStopsTheClockSendsTheTimeAndIgnoresLaterHits) {
    Build(2);
    hud->StartGame();
    StepSeconds(4);
    hud->creativity = 0.1f;
    hud->MakeDamage(0.2f);
    const float at = hud->gameplayTime;
    StepSeconds(1);
    EXPECT_FLOAT_EQ(hud->gameplayTime, at);
    hud->MakeDamage(0.2f);
    // The meter stays at -0.1: it is not clamped to zero on a defeat, and a counted second hit
    // would have made it -0.3.
    EXPECT_FLOAT_EQ(hud->creativity, 0.1f - 0.2f);
    const auto events = ShooterEvents();
    // A single event also shows that the hit after the defeat did not report the loss again.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, "TL_NORMAL_FINAL_LOST_2");
    EXPECT_NEAR(events[0].second, 4.f, 0.05f);
}

TEST_F(Hud, TheFirstLevelOneFreezesTimeAndShowsTheTutorialAfterHalfASecondOfRealTime) {
    Build(1);
    EXPECT_EQ(Time::timeScale(), 0.f);
    StepSeconds(0.4);
    EXPECT_FALSE(hud->tutorialGO->activeSelf());
    // 0.4 s and 0.2 s lie on either side of the half second. The delay has to run on real time,
    // since game time stands still here.
    StepSeconds(0.2);
    EXPECT_TRUE(hud->tutorialGO->activeSelf());
    const float frozenAt = hud->gameplayTime;
    EXPECT_LE(frozenAt, kFrame + 1e-4) << "at most the frame the level started in";
    StepSeconds(2);
    EXPECT_EQ(hud->gameplayTime, frozenAt) << "the clock does not run in frozen time";
    hud->TutorialReady();
    EXPECT_EQ(Prefs::GetInt(keys::kTutoReady), 1);
    EXPECT_FALSE(hud->tutorialGO->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.f);
    StepSeconds(1);
    EXPECT_NEAR(hud->gameplayTime - frozenAt, 1.f, 0.05f);
}

struct TutorialCase {
    const char* name;
    int level;
    int mode;
    // The stored tutorial flag: 0 means the tutorial is still to be shown, 1 that it was finished.
    int ready;
};
void PrintTo(const TutorialCase& c, std::ostream* os) { *os << c.name; }

class NoTutorial : public Hud, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(NoTutorial, TimeRunsWhenTheTutorialIsNotDue) {
    Prefs::SetInt(keys::kTutoReady, GetParam().ready);
    Build(GetParam().level, GetParam().mode);
    // A full second outlasts the tutorial's half-second delay, so one scheduled by mistake would
    // be visible by now.
    StepSeconds(1);
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(hud->tutorialGO->activeSelf());
}

// Each case breaks one of the three conditions for the tutorial, which are level 1, a mode other
// than the viewer, and a flag still at 0.
INSTANTIATE_TEST_SUITE_P(Starts, NoTutorial,
                         ::testing::Values(TutorialCase{"AlreadySeen", 1, reziziv::kJoystick, 1},
                                           TutorialCase{"LevelTwo", 2, reziziv::kJoystick, 0},
                                           TutorialCase{"VrViewer", 1, reziziv::kVr, 0}),
                         vexa::testing::ByName());

TEST_F(Hud, PauseTwiceResumes) {
    Build(2);
    hud->Pause();
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_TRUE(hud->pauseUI->activeSelf());
    // The same call pauses and resumes, so it has to undo both the time scale and the panel.
    hud->Pause();
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(hud->pauseUI->activeSelf());
}

TEST_F(Hud, WinningTheLastLevelBlacksOutTheCanvasAndGoesToTheLevelMenu) {
    Build(3);
    hud->Win();
    GameObject* canvas = GameObject::Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetComponent<Image>()->color.a, 1.f);
    EXPECT_EQ(canvas->GetComponent<Image>()->color.r, 0.f);
    EXPECT_EQ(Prefs::GetInt(keys::kLevelReached), 3);
    ASSERT_TRUE(StepUntil([&] { return Active("LevelMenuStandIn"); }, 120));
}

TEST_F(Hud, RestartInTheVrViewerReloadsTheVrSceneOfTheSameLevel) {
    Build(2, reziziv::kVr);
    ASSERT_TRUE(hud->itsVR);
    hud->Restart();
    // The list can be empty while one scene replaces another, and back() on an empty vector is
    // undefined, so emptiness is tested first.
    ASSERT_TRUE(StepUntil([&] { return !SceneNames().empty() && SceneNames().back() == "DoziVazi2VR"; }, 30));
}

TEST_F(Hud, LeavingTheVrViewerForTheMenuShowsTheNoticeForThreeSecondsFirst) {
    Build(2, reziziv::kVr);
    hud->Menu();
    EXPECT_TRUE(hud->avisoSalida->activeSelf());
    // Just short of the three seconds: the notice must still be holding the menu back.
    StepSeconds(2.9);
    EXPECT_FALSE(Active("LevelMenuVrStandIn"));
    ASSERT_TRUE(StepUntil([&] { return Active("LevelMenuVrStandIn"); }, 30));
}

TEST_F(Hud, TheFirstWayOutWinsAndLaterTapsLoadNothingMore) {
    Build(2);
    hud->Restart();
    hud->Restart();
    hud->NextLvl();
    hud->Exit();
    ASSERT_TRUE(StepUntil([&] { return Active("TL_MainGame"); }, 60));
    // Gives a load queued by the later taps time to show up in the scene list.
    StepSeconds(1);
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"DoziVazi2"})) << "one level, the same one";
}

TEST_F(Hud, TheCouponSendsItsEventAndLeavesNothing) {
    Build(2);
    hud->BotonCupon();
    const auto events = ShooterEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, "TL_CUPON_DESC");
    StepSeconds(1);
    EXPECT_TRUE(Active("TL_MainGame")) << "the level stays";
}

}  // namespace
}  // namespace pombo
