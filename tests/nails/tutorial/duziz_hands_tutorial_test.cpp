// The tutorial hands play until the second sticker demonstration has been seen once, then never again.
#include <gtest/gtest.h>

#include "nails/tutorial/duziz_hands_tutorial.h"
#include "tests/nails/common/studio_scene_fixture.h"
#include "tests/support/case_names.h"
#include "ui/kit/scene_kit.h"

namespace pombo {
namespace {

using nails::DUZIZ_HandsTutorial;

// Starts each hand demonstration in a studio scene, steps the clock and judges the result by
// whether its dimming layer shows. Every row of kDemos goes through both parameterized tests: once
// on a fresh start, and once after the second sticker demonstration has been played out. What
// links one scene to the next is the integer stored under kDoneKey, so the order of opening,
// playing, leaving and reopening decides the outcome. The plain tests below cover the second
// sticker demonstration's own timeline and when that integer is written.
struct DemoCase {
    const char* name;
    void (DUZIZ_HandsTutorial::*start)();
    const char* layer;
    double seconds;  // how long the demonstration lasts
};
void PrintTo(const DemoCase& c, std::ostream* os) { *os << c.name; }

const DemoCase kDemos[] = {
    {"File", &DUZIZ_HandsTutorial::OnEnabledTutorialLima, "tutorialLimaBackground", 3.0},
    {"Varnish", &DUZIZ_HandsTutorial::OnEnabledTutorialBarniz, "tutorialBarnizBackground", 4.0},
    {"Glitter", &DUZIZ_HandsTutorial::OnEnabledTutorialBrillos, "tutorialBrillosBackground", 3.5},
    {"FirstSticker", &DUZIZ_HandsTutorial::OnEnabledFirstTutorialStickers, "tutorialStickersBackground", 2.5},
    {"SecondSticker", &DUZIZ_HandsTutorial::OnEnabledSecondTutorialStickers, "tutorialStickersBackground", 6.0},
};

class HandsTest : public testing::StudioSceneTest {
protected:
    DUZIZ_HandsTutorial& Hands() { return FindAny<DUZIZ_HandsTutorial>(); }
    // The layer counts as dimming only while the object and all its parents are active and its
    // Image is enabled; either one switched off gives false.
    bool Dimmed(const std::string& layer) {
        vexa::GameObject& go = Object(layer);
        return go.activeInHierarchy() && go.GetComponent<vexa::Image>()->enabled();
    }
    // Opens the studio, plays the second sticker demonstration to its end and leaves for the menu.
    void SeeEverythingOnce() {
        OpenStudio();
        Hands().OnEnabledSecondTutorialStickers();
        // Half a second past the 6.0 the demonstration lasts, so the flag is already stored when
        // the studio is left.
        StepSeconds(6.5);
        Studio().ReturnToMainMenu();
        StepSeconds(0.5);
    }
};

class DemoTest : public HandsTest, public ::testing::WithParamInterface<DemoCase> {};

TEST_P(DemoTest, PlaysOnAFreshInstallAndEnds) {
    OpenStudio();
    const DemoCase c = GetParam();
    (Hands().*c.start)();
    Step();
    EXPECT_TRUE(Dimmed(c.layer));
    // The margin absorbs the frame already stepped and the last fade: File waits 3.5 seconds,
    // SecondSticker 6.5.
    StepSeconds(c.seconds + 0.5);
    EXPECT_FALSE(Dimmed(c.layer));
}

TEST_P(DemoTest, NonePlaysOnceTheSecondStickerDemonstrationWasSeen) {
    SeeEverythingOnce();
    EXPECT_EQ(vexa::Prefs::GetInt(DUZIZ_HandsTutorial::kDoneKey), 1);
    // A new scene is needed here, because the flag is read at scene start; in the old scene the
    // other demonstrations would still play.
    OpenStudio();
    const DemoCase c = GetParam();
    (Hands().*c.start)();
    StepSeconds(0.5);
    EXPECT_FALSE(Dimmed(c.layer));
}

INSTANTIATE_TEST_SUITE_P(Demonstrations, DemoTest, ::testing::ValuesIn(kDemos), vexa::testing::ByName());

TEST_F(HandsTest, TheSecondStickerDemonstrationRunsOnceInASceneWhileTheOthersStillPlay) {
    OpenStudio();
    DUZIZ_HandsTutorial& hands = Hands();
    hands.OnEnabledSecondTutorialStickers();
    StepSeconds(3.0);
    EXPECT_EQ(vexa::Prefs::GetInt(DUZIZ_HandsTutorial::kDoneKey), 0) << "stored only at the end";
    // Brings the total to 6.5 seconds, past the 6.0 second end, where the first check stood at
    // 3.0.
    StepSeconds(3.5);
    EXPECT_EQ(vexa::Prefs::GetInt(DUZIZ_HandsTutorial::kDoneKey), 1);
    EXPECT_FALSE(Dimmed("tutorialStickersBackground"));

    hands.OnEnabledSecondTutorialStickers();
    StepSeconds(0.5);
    EXPECT_FALSE(Dimmed("tutorialStickersBackground"));
    EXPECT_FALSE(Object("tutorialStickerHand2").activeSelf());

    hands.OnEnabledTutorialLima();
    Step();
    EXPECT_TRUE(Dimmed("tutorialLimaBackground")) << "the flag is read once, when the scene starts";
}

TEST_F(HandsTest, TheSecondStickerDemonstrationPinchesThenMovesTheSticker) {
    OpenStudio();
    DUZIZ_HandsTutorial& hands = Hands();
    hands.OnEnabledSecondTutorialStickers();
    // The checks fall at 0.6, 1.1, 3.1 and 3.3 seconds after the start, so a change to the
    // demonstration's timing must keep each phase around its check.
    StepSeconds(0.6);
    vexa::GameObject& pinch = Object("tutorialStickerHand2");
    EXPECT_TRUE(pinch.activeSelf());
    EXPECT_EQ(pinch.GetComponent<vexa::Image>()->sprite, hands.ScalehandSticker2);
    StepSeconds(0.5);
    EXPECT_EQ(pinch.GetComponent<vexa::Image>()->sprite, hands.ScalehandSticker1);
    StepSeconds(2.0);
    EXPECT_FALSE(pinch.activeSelf());
    EXPECT_TRUE(Object("tutorialStickerHand3").activeSelf());
    const vexa::Vec2 was = kit::RectOf(Object("tutorialStickerHand3")).anchorMin();
    StepSeconds(0.2);
    EXPECT_NE(kit::RectOf(Object("tutorialStickerHand3")).anchorMin(), was) << "the third hand slides";
}

TEST_F(HandsTest, AnInterruptedDemonstrationDoesNotCountAsSeen) {
    OpenStudio();
    Hands().OnEnabledSecondTutorialStickers();
    // Half of the 6.0 seconds; leaving now must keep the flag at 0.
    StepSeconds(3);
    Studio().ReturnToMainMenu();
    StepSeconds(1);
    EXPECT_EQ(vexa::Prefs::GetInt(DUZIZ_HandsTutorial::kDoneKey), 0);
}

}  // namespace
}  // namespace pombo
