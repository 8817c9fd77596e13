// The file and brush cursors under a finger and the dryer's timed show, in the studio's scene.
#include <gtest/gtest.h>

#include "engine/core/screen.h"
#include "engine/ui/button.h"
#include "nails/common/uni_sounds.h"
#include "nails/tools/brush_controller.h"
#include "nails/tools/lima_controller.h"
#include "nails/tools/secadora_controller.h"
#include "tests/nails/common/studio_scene_fixture.h"
#include "tests/support/case_names.h"
#include "ui/animated/element_image_color_change_ac.h"
#include "ui/animated/element_rotation_ac.h"

namespace pombo {
namespace {

using nails::BrushController;
using nails::LimaController;
using nails::manager;
using nails::SecadoraController;
using nails::Uni_Sounds;

struct MirrorCase {
    const char* name;
    float x;
    // The sign carries the mirroring and the size stays 2, so -2 is the same brush flipped left to
    // right.
    float scaleX;
};
void PrintTo(const MirrorCase& c, std::ostream* os) { *os << c.name; }

class BrushMirrorTest : public testing::StudioSceneTest, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(BrushMirrorTest, OnlyRightOfTheMiddleKeepsTheBrushUnmirrored) {
    manager& m = OpenStudio();
    // The columns in the case table assume a screen 1080 wide. On another width the middle would
    // move and the cases would test the wrong side, so the test stops here.
    ASSERT_EQ(vexa::Screen::width() / 2, 540);
    m.OnBarniz();
    engine().input().FeedTouchDown(0, {GetParam().x, 900});
    Step();
    // The middle itself counts as left: 540 gives -2 and only 541 gives 2.
    EXPECT_FLOAT_EQ(m.BarnizRef->transform().localScale().x, GetParam().scaleX);
    // The height scale stays positive on both sides, so the brush is flipped but never turned
    // upside down.
    EXPECT_FLOAT_EQ(m.BarnizRef->transform().localScale().y, 2.f);
    EXPECT_FLOAT_EQ(m.BarnizRef->transform().position().x, GetParam().x) << "the cursor follows the finger";
    Lift();
}

INSTANTIATE_TEST_SUITE_P(Columns, BrushMirrorTest,
                         ::testing::Values(MirrorCase{"LeftEdge", 0, -2}, MirrorCase{"JustLeft", 539, -2}, MirrorCase{"Middle", 540, -2},
                                           MirrorCase{"JustRight", 541, 2}, MirrorCase{"RightEdge", 1079, 2}),
                         vexa::testing::ByName());

struct PressCase {
    const char* name;
    vexa::Ref<vexa::GameObject> manager::*cursor;
    void (manager::*on)();
    // Names a clip field of Uni_Sounds; the clip itself is read from the scene's own sounds when
    // the test runs.
    vexa::AudioClipPtr Uni_Sounds::*sound;
    // False for the glitter cursor, whose Brocha must stay hidden even during a press.
    bool showsBrush;
};
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class BrushPressTest : public testing::StudioSceneTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(BrushPressTest, APressPlaysThePanelsSoundAndShowsTheBrushOnlyWhereItHasOne) {
    manager& m = OpenStudio();
    const PressCase c = GetParam();
    (m.*c.on)();
    Step();
    vexa::GameObject& cursor = *(m.*c.cursor);
    auto* brush = cursor.GetComponent<BrushController>();
    EXPECT_FALSE(brush->Brocha->enabled());
    brush->BrushButton->transform().parent()->gameObject().SetActive(true);  // the panel's OK button shows
    PressAt({700, 1200});
    EXPECT_EQ(m.mySounds->lastEffect(), (*m.mySounds).*c.sound);
    EXPECT_EQ(brush->Brocha->enabled(), c.showsBrush);
    Lift();
    EXPECT_FALSE(brush->Brocha->enabled());
    StepSeconds(0.1);
    // The pulse is read after the finger has lifted, so it does not need the press to go on.
    EXPECT_GT(brush->BrushButton->transform().localScale().x, 1.01f) << "the panel's button pulses";
}

INSTANTIATE_TEST_SUITE_P(Cursors, BrushPressTest,
                         ::testing::Values(PressCase{"Varnish", &manager::BarnizRef, &manager::OnBarniz, &Uni_Sounds::painter, true},
                                           PressCase{"Decorator", &manager::HerramientaRef, &manager::OnHerramienta, &Uni_Sounds::decorted, true},
                                           PressCase{"Glitter", &manager::BrilloRef, &manager::OnBrillos, &Uni_Sounds::shinys, false}),
                         vexa::testing::ByName());

class FileTest : public testing::StudioSceneTest {};

// Two audio sources are in play: fBXAudio loops the file-button sound and audioData carries the
// rasp. A press hands over from the first to the second, and letting go hands back.
TEST_F(FileTest, TheFileButtonSoundIsSilentWhileFilingAndLoopsAgainOnRelease) {
    manager& m = OpenStudio();
    m.OnLima();
    Step();
    auto& file = *m.LimaRef->GetComponent<LimaController>();
    vexa::AudioSource& fx = *m.mySounds->fBXAudio;
    // Starts the loop before the press; otherwise the silence checked below would prove nothing.
    m.mySounds->LimaButtonPress();
    ASSERT_TRUE(fx.isPlaying());

    PressAt({500, 1300});
    EXPECT_TRUE(file.isTouched);
    EXPECT_TRUE(file.lima->enabled());
    EXPECT_FALSE(file.LimaButton->activeSelf());
    EXPECT_FALSE(fx.isPlaying()) << "the file-button sound is silenced";
    EXPECT_TRUE(file.audioData->isPlaying()) << "the file rasps";
    const float angle = m.LimaRef->transform().localEulerAngles().z;
    StepSeconds(0.05);
    EXPECT_NE(m.LimaRef->transform().localEulerAngles().z, angle) << "the file turns while held";
    // Holds on for two more seconds to show that the button sound stays silent for the whole press
    // and does not just skip a moment.
    StepSeconds(2);
    EXPECT_FALSE(fx.isPlaying());

    Lift();
    EXPECT_FALSE(file.isTouched);
    EXPECT_FALSE(file.lima->enabled());
    EXPECT_TRUE(file.LimaButton->activeSelf());
    EXPECT_FALSE(file.audioData->isPlaying());
    const float rest = m.LimaRef->transform().localEulerAngles().z;
    StepSeconds(0.05);
    // Exact equality is meant here: once released, nothing may turn the file even slightly.
    EXPECT_EQ(m.LimaRef->transform().localEulerAngles().z, rest) << "and rests once let go";
    EXPECT_EQ(fx.clip(), m.mySounds->limaButton);
    EXPECT_TRUE(fx.loop());
    // A clip played once would have ended after one length, so sound at two and a half lengths
    // means that it repeats.
    StepSeconds(m.mySounds->limaButton->length() * 2.5);
    EXPECT_TRUE(fx.isPlaying()) << "it loops";
}

TEST_F(FileTest, TheFileFollowsTheFinger) {
    manager& m = OpenStudio();
    m.OnLima();
    Step();
    PressAt({300, 1400});
    engine().input().FeedTouchMove(0, {420, 1500});
    Step();
    // The cursor lands on the finger's own position and keeps no offset from where the press
    // began.
    EXPECT_FLOAT_EQ(m.LimaRef->transform().position().x, 420);
    EXPECT_FLOAT_EQ(m.LimaRef->transform().position().y, 1500);
    Lift();
}

class DryerTest : public testing::StudioSceneTest {
protected:
    // The dryer's panel as its go button shows it.
    SecadoraController& Dryer() {
        Object("BandSecadora").SetActive(true);
        return On<SecadoraController>("Secadora");
    }
};

TEST_F(DryerTest, TheMenuButtonIsHeldBackUntilTheOkButtonShowsAfterFiveSevenSeconds) {
    OpenStudio();
    SecadoraController& dryer = Dryer();
    // The waits below are written as plain numbers around 5.7 s, so a changed constant should stop
    // the test here and not fail later in a confusing way.
    ASSERT_FLOAT_EQ(SecadoraController::kShowSeconds, 5.7f);
    dryer.IniciarSecado();
    EXPECT_FALSE(dryer.buttonMenu->interactable);
    StepSeconds(1.6);
    EXPECT_TRUE(dryer.CanvasViento->activeSelf()) << "the wind blows from 1.5 s";
    EXPECT_GT(dryer.fondoLuz->GetComponent<vexa::Image>()->color.a, 0.f) << "the light comes up";
    StepSeconds(2.0);
    EXPECT_FALSE(dryer.CanvasViento->activeSelf()) << "and stops at 3.5 s";
    // Written as a difference of clock times: 1.6 + 2.0 = 3.6 s have passed, and this brings the
    // show to 5.6 s, just short of its end. The 0.15 s further down then reaches 5.75 s, just past
    // it.
    StepSeconds(5.6 - 3.6);
    EXPECT_FALSE(dryer.buttonMenu->interactable);
    EXPECT_FALSE(dryer.buttonOk->activeSelf());
    EXPECT_EQ(Studio().mySounds->lastEffect(), Studio().mySounds->Wow);
    StepSeconds(0.15);
    EXPECT_TRUE(dryer.buttonMenu->interactable);
    EXPECT_TRUE(dryer.buttonOk->activeSelf());
}

TEST_F(DryerTest, AHeldBackMenuButtonIgnoresTaps) {
    // The camera popup is put away first, so that the held-back button is left as the reason for
    // the ignored tap.
    OpenStudio().onHidePopUpMenuPrincipalCamara();
    StepSeconds(0.5);
    Dryer().IniciarSecado();
    Step();
    Tap("buttonMenu");
    StepSeconds(1);
    // The log line is the sign that the way back to the menu was taken, so its absence means that
    // the tap did nothing.
    EXPECT_FALSE(vexa::Log::Contains("Regresando normal sin mandar metrica boton cerrar VIRA"));
    // With the second already waited this passes 5.7 s, so the button works again. The second tap
    // then shows that the first was ignored because of the hold and not because it missed.
    StepSeconds(5);
    Tap("buttonMenu");
    EXPECT_TRUE(vexa::Log::Contains("Regresando normal sin mandar metrica boton cerrar VIRA"));
}

}  // namespace
}  // namespace pombo
