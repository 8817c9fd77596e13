// The studio's flow controller in its scene: colours and strokes, the rows, the hand, the popups, the
// cursors and canvases, the stickers, the blink, the way back and the final screen's sequences.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "nails/common/uni_sounds.h"
#include "nails/draw/draw_script.h"
#include "nails/stickers/new_controller_stricker.h"
#include "nails/tools/brush_controller.h"
#include "nails/tools/lima_controller.h"
#include "tests/nails/common/studio_scene_fixture.h"
#include "tests/support/case_names.h"
#include "ui/kit/scene_kit.h"

namespace pombo {
namespace {

using nails::manager;
using vexa::Color;

// Compares all four channels, alpha included. The tolerance of 0.0001 is far below one 8-bit step,
// about 0.0039, so neighbouring 8-bit colours still count as different.
bool Same(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f && std::abs(a.a - b.a) < 1e-4f;
}

// Returns the sprite pointer itself, so the tests check that a button holds the very picture from
// the on or off list and not merely one that looks alike.
vexa::SpritePtr PictureOf(const vexa::Ref<vexa::GameObject>& button) { return button->GetComponent<vexa::Image>()->sprite; }

class ManagerTest : public testing::StudioSceneTest {};

// A selector ring stands out around its colour; a stopped one sits shrunk behind it.
bool RingShown(const vexa::Ref<pombo::ElementRectMoveAC>& ring) {
    // destinyMinAnchor is the anchor of the shrunk rest position. The comparison is exact, so a
    // ring that is still partway there already counts as shown.
    return kit::RectOf(ring->gameObject()).anchorMin() != ring->destinyMinAnchor;
}

// The bands the rows live in, as the panels show them.
void ShowRows(testing::StudioSceneTest& t) {
    // The bands are looked up in the running scene, so the studio must be open before this is
    // called.
    for (const char* band : {"BandBarniz", "BandHerramienta", "BandBrillos"}) t.Object(band).SetActive(true);
}

// Opening the scene is enough to write the key; no manager method is called here.
TEST_F(ManagerTest, OpeningTheStudioStoresTheGameBeingPlayed) {
    OpenStudio();
    EXPECT_EQ(vexa::Prefs::GetString("CURRENT_GAME_PLAYING"), "DUZIZ");
}

// ---- varnish colours ----

struct ColourCase {
    const char* name;
    int index;
    // Holds no alpha, so the test compares only the three colour channels.
    uint32_t hex;  // RRGGBB
};

// GoogleTest finds this overload by the argument's type and prints the case name in failure
// messages. Without it the struct would be shown as raw bytes. The other case types below do the
// same.
void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }

class VarnishColourTest : public testing::StudioSceneTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(VarnishColourTest, SetsTheBrushAndShowsOnlyItsButtonOn) {
    manager& m = OpenStudio();
    const ColourCase c = GetParam();
    m.ChangeColor(c.index);
    // Rounding to 8 bits lets the table hold whole hex values. Red goes into the high byte, so
    // 255, 235 and 4 pack to 0xFFEB04.
    const vexa::Rgba8 got = m.bColor.ToRgba8();
    // 0.64 of orange rounds to 0xA3.
    EXPECT_EQ((got.r << 16) | (got.g << 8) | got.b, c.hex);
    // Walks the whole row, so a button left on from another colour fails too. Indexes start at 0,
    // while the message counts buttons from 1.
    for (int i = 0; i < manager::kColours; ++i)
        EXPECT_EQ(PictureOf(m.barniz[i]), i == c.index ? m.barnizOn[i] : m.barnizOff[i]) << "button " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Colours, VarnishColourTest,
                         ::testing::Values(ColourCase{"Blue", 0, 0x0000FF}, ColourCase{"Yellow", 1, 0xFFEB04}, ColourCase{"Purple", 2, 0x8F00FE},
                                           ColourCase{"Orange", 3, 0xFFA300}, ColourCase{"Green", 4, 0x00FF00}, ColourCase{"Red", 5, 0xFF0000}),
                         vexa::testing::ByName());

// Valid indexes run from 0 to 5. The cases take the value just below, the value just above and one
// far outside.
struct BadIndexCase {
    const char* name;
    int index;
};
void PrintTo(const BadIndexCase& c, std::ostream* os) { *os << c.name; }

class OutOfRangeTest : public testing::StudioSceneTest, public ::testing::WithParamInterface<BadIndexCase> {};

TEST_P(OutOfRangeTest, ColourRowsChangeNothing) {
    manager& m = OpenStudio();
    ShowRows(*this);
    // The starting choices 2, 4, 1 and 1 avoid both ends of the range. If a bad index were clamped
    // to 0 or 5, the checks below would see the choice move.
    m.ChangeColor(2);
    m.ChangeSelectorAnimHerramienta(4);
    m.ChangeButtonAnimBrillos(1);
    m.ChangeSelectorAnimBrillos(1);
    // Gives the chosen rings time to leave their rest position, since RingShown reads where a ring
    // is and not whether it was chosen.
    StepSeconds(0.1);
    const int bad = GetParam().index;
    m.ChangeColor(bad);
    m.ChangeSelectorAnimHerramienta(bad);
    m.ChangeButtonAnimBrillos(bad);
    m.ChangeSelectorAnimBrillos(bad);
    EXPECT_TRUE(Same(m.bColor, manager::kVarnishColours[2]));
    EXPECT_EQ(m.ColorHerActive, 4);
    for (int i = 0; i < manager::kColours; ++i) {
        EXPECT_EQ(PictureOf(m.barniz[i]), i == 2 ? m.barnizOn[i] : m.barnizOff[i]) << i;
        EXPECT_EQ(PictureOf(m.brillos[i]), i == 1 ? m.brillosOn[i] : m.brillosOff[i]) << i;
        EXPECT_EQ(RingShown(m.selector[i]), i == 4) << i;
        EXPECT_EQ(RingShown(m.selectorB[i]), i == 1) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Indexes, OutOfRangeTest,
                         ::testing::Values(BadIndexCase{"MinusOne", -1}, BadIndexCase{"Six", 6}, BadIndexCase{"Large", 1000}),
                         vexa::testing::ByName());

// ---- strokes ----

class StrokeTest : public testing::StudioSceneTest, public ::testing::WithParamInterface<int> {};

// Stroke numbers run from 1 to 5 and 0 stands for no stroke, so stroke k lives at strokeBarniz[k -
// 1].
TEST_P(StrokeTest, TintsTheChosenStrokeAndWhitensTheOthers) {
    manager& m = OpenStudio();
    const int k = GetParam();
    m.ChangeColor(5);
    // Greys every stroke first. A white stroke afterwards must then have been written by the call
    // and cannot be left over from the scene's start.
    for (auto& stroke : m.strokeBarniz) stroke->color = Color(0.3f, 0.3f, 0.3f, 1);
    m.AsignColorUseStroke(k);
    EXPECT_EQ(m.CheckWasStrokeIsActiveBarniz, k);
    for (int i = 1; i <= manager::kStrokes; ++i)
        EXPECT_TRUE(Same(m.strokeBarniz[i - 1]->color, i == k ? manager::kVarnishColours[5] : Color::White())) << "stroke " << i;
}

// Range leaves out its upper end, so this runs strokes 1 to 5. A plain int has no name field, so
// the lambda builds the test name from its value.
INSTANTIATE_TEST_SUITE_P(Strokes, StrokeTest, ::testing::Range(1, 6), [](const auto& info) { return "Stroke" + std::to_string(info.param); });

TEST_F(ManagerTest, StrokeZeroIsStoredAndARefreshChangesNoStroke) {
    manager& m = OpenStudio();
    m.ChangeColor(0);
    m.AsignColorUseStroke(2);
    // Storing 0 neither tints nor whitens: stroke 2 keeps the blue it got from the call before.
    // The later refresh finds 0 stored and so has no stroke to paint green.
    m.AsignColorUseStroke(0);
    EXPECT_EQ(m.CheckWasStrokeIsActiveBarniz, 0);
    m.ChangeColor(4);
    m.RefreshStrokeColorBarniz();
    EXPECT_TRUE(Same(m.strokeBarniz[1]->color, manager::kVarnishColours[0])) << "the earlier stroke keeps its tint";
    for (int i : {0, 2, 3, 4}) EXPECT_TRUE(Same(m.strokeBarniz[i]->color, Color::White())) << i;
}

// Blue goes to stroke 2, then choosing stroke 4 turns stroke 2 white and stroke 4 blue. After the
// change to green, the refresh repaints stroke 4, at index 3, and the others stay white.
TEST_F(ManagerTest, ARefreshAfterAColourChangeRetintsOnlyTheStrokeStoredLast) {
    manager& m = OpenStudio();
    m.ChangeColor(0);
    m.AsignColorUseStroke(2);
    m.AsignColorUseStroke(4);
    m.ChangeColor(4);
    m.RefreshStrokeColorBarniz();
    EXPECT_TRUE(Same(m.strokeBarniz[3]->color, Color(0, 1, 0, 1)));
    for (int i : {0, 1, 2, 4}) EXPECT_TRUE(Same(m.strokeBarniz[i]->color, Color::White())) << i;
}

TEST_F(ManagerTest, ADecoratingStrokeBeforeAnyColourTakesTheFirstColour) {
    manager& m = OpenStudio();
    m.AsignColorUseStrokeHer(3);
    EXPECT_EQ(m.CheckWasStrokeIsActiveHerramienta, 3);
    // With no decorating colour picked yet, the stroke takes entry 0, so a fresh studio acts as if
    // the first colour had been chosen.
    EXPECT_TRUE(Same(m.strokeHer[2]->color, m.strokeColorHer[0]));
    for (int i : {0, 1, 3, 4}) EXPECT_TRUE(Same(m.strokeHer[i]->color, Color::White())) << i;
}

TEST_F(ManagerTest, ADecoratingColourFollowsTheStoredStrokeOnRefresh) {
    manager& m = OpenStudio();
    ShowRows(*this);
    m.AsignColorUseStrokeHer(5);
    // Two colours are chosen one after the other, with time for the first ring to move out. This
    // lets the ring check below show that the second choice sent ring 0 back to rest.
    m.ChangeSelectorAnimHerramienta(0);
    StepSeconds(0.2);
    m.ChangeSelectorAnimHerramienta(2);
    StepSeconds(0.1);
    EXPECT_EQ(m.ColorHerActive, 2);
    m.RefreshStrokeColorHer();
    // The refresh joins two stored values: colour index 2 and stroke number 5, which is index 4.
    EXPECT_TRUE(Same(m.strokeHer[4]->color, m.strokeColorHer[2]));
    for (int i = 0; i < manager::kColours; ++i) EXPECT_EQ(RingShown(m.selector[i]), i == 2) << i;
}

TEST_F(ManagerTest, AnUnknownDecoratingColourLeavesTheChosenStrokeAsItIs) {
    manager& m = OpenStudio();
    // A colour that is neither white nor from the palette tells the two outcomes apart: the chosen
    // stroke must keep it, while the others must lose it to white.
    for (auto& stroke : m.strokeHer) stroke->color = Color(0.2f, 0.4f, 0.6f, 1);
    // Set directly because ChangeSelectorAnimHerramienta ignores indexes outside the row and would
    // never store a 9.
    m.ColorHerActive = 9;
    m.AsignColorUseStrokeHer(2);
    EXPECT_TRUE(Same(m.strokeHer[1]->color, Color(0.2f, 0.4f, 0.6f, 1)));
    for (int i : {0, 2, 3, 4}) EXPECT_TRUE(Same(m.strokeHer[i]->color, Color::White())) << i;
    m.RefreshStrokeColorHer();
    EXPECT_TRUE(Same(m.strokeHer[1]->color, Color(0.2f, 0.4f, 0.6f, 1)));
}

TEST_F(ManagerTest, WhiteResetsSetTheVarnishBrushWhite) {
    manager& m = OpenStudio();
    m.ChangeColor(3);
    // Drops the orange picked just before. The stroke assigned next comes out white, as strokes
    // take their tint from the brush colour at the moment of the call.
    m.forceChangeColor();
    EXPECT_TRUE(Same(m.bColor, Color::White()));
    m.AsignColorUseStroke(1);
    EXPECT_TRUE(Same(m.strokeBarniz[0]->color, Color::White()));
}

// ---- hand ----

TEST_F(ManagerTest, ChangeHandSwitchesBetweenTheTwoPictures) {
    manager& m = OpenStudio();
    EXPECT_EQ(m.hand->sprite, m.handLeft);
    m.changeHand();
    // The flag and the picture change together: true goes with handRight and false with handLeft.
    EXPECT_TRUE(m.isCheck);
    EXPECT_EQ(m.hand->sprite, m.handRight);
    m.changeHand();
    EXPECT_FALSE(m.isCheck);
    EXPECT_EQ(m.hand->sprite, m.handLeft);
}

// ---- popups ----

TEST_F(ManagerTest, AMainPopupHiddenAndShownAgainGrowsFromZero) {
    // Runs show, hide and show again. The second show matters because the popup must start again
    // from zero and not from whatever scale the hide left behind.
    manager& m = OpenStudio();
    const nails::ScalePopup& lima = m.popUpMenuPrincipalLima;
    m.onShowPopUpMenuPrincipalLima();
    Step();
    // One step after the call the popup is still small, which shows that growth starts near zero
    // and does not jump to full size.
    EXPECT_LT(lima.popup->transform().localScale().x, 0.2f);
    StepSeconds(lima.popup->duration + 0.1);
    EXPECT_FLOAT_EQ(lima.popup->transform().localScale().x, 1.f);
    EXPECT_TRUE(lima.background->enabled());

    m.onHidePopUpMenuPrincipalLima();
    StepSeconds(lima.popup->duration * 0.5);
    // Halfway through, the popup is already smaller but still active. It is switched off only once
    // the shrinking ends; doing so earlier would cut the animation short.
    EXPECT_TRUE(lima.popup->gameObject().activeSelf());
    EXPECT_LT(lima.popup->transform().localScale().x, 0.9f);
    StepSeconds(lima.popup->duration * 0.5 + 0.05);
    EXPECT_FALSE(lima.popup->gameObject().activeSelf());
    EXPECT_FALSE(lima.background->enabled());

    m.onShowPopUpMenuPrincipalLima();
    Step();
    EXPECT_LT(lima.popup->transform().localScale().x, 0.2f);
    StepSeconds(lima.popup->duration + 0.1);
    EXPECT_FLOAT_EQ(lima.popup->transform().localScale().x, 1.f);
}

TEST_F(ManagerTest, AnOkPopupHidesWithItsBackground) {
    manager& m = OpenStudio();
    const nails::ScalePopup& ok = m.buttonOKBarniz;
    // The popup and its background are switched on by hand, so this test covers hiding alone.
    ok.popup->gameObject().SetActive(true);
    ok.background->SetEnabled(true);
    StepSeconds(0.5);
    m.onHidePopUpBarniz();
    StepSeconds(ok.popup->duration + 0.05);
    EXPECT_FALSE(ok.popup->gameObject().activeSelf());
    EXPECT_FALSE(ok.background->enabled());
}

// ---- cursors and canvases ----

TEST_F(ManagerTest, TheFileCursorComesOutAndGoesAway) {
    manager& m = OpenStudio();
    m.OnLima();
    // The pointer stays good after OffLima because the cursor is switched off, not destroyed.
    auto* file = m.LimaRef->GetComponent<nails::LimaController>();
    EXPECT_TRUE(m.LimaRef->activeSelf());
    EXPECT_TRUE(file->enabled());
    m.OffLima();
    EXPECT_FALSE(m.LimaRef->activeSelf());
    EXPECT_FALSE(file->enabled());
    // The picture is a component of its own, so it is checked separately from the object and the
    // controller.
    EXPECT_FALSE(m.LimaRef->GetComponent<vexa::Image>()->enabled());
}

// Pointers to members let one test body drive three brushes. They name a method or field of
// manager, and are applied to the manager of the scene opened for each case.
struct BrushCase {
    const char* name;
    void (manager::*on)();
    void (manager::*off)();
    vexa::Ref<vexa::GameObject> manager::*cursor;
    vexa::Ref<vexa::GameObject> manager::*button;
};
void PrintTo(const BrushCase& c, std::ostream* os) { *os << c.name; }

class BrushCursorTest : public testing::StudioSceneTest, public ::testing::WithParamInterface<BrushCase> {};

TEST_P(BrushCursorTest, PuttingTheBrushAwayBringsItsButtonBack) {
    manager& m = OpenStudio();
    const BrushCase c = GetParam();
    vexa::GameObject& cursor = *(m.*c.cursor);
    vexa::GameObject& button = *(m.*c.button);
    // Hidden first so that both halves can be seen: OnBarniz and its siblings must leave the
    // button hidden, and the matching Off call must show it again.
    button.SetActive(false);
    (m.*c.on)();
    EXPECT_TRUE(cursor.activeSelf());
    EXPECT_TRUE(cursor.GetComponent<nails::BrushController>()->enabled());
    EXPECT_FALSE(button.activeSelf()) << "taking the brush out leaves its button to the scene";
    (m.*c.off)();
    EXPECT_FALSE(cursor.activeSelf());
    EXPECT_FALSE(cursor.GetComponent<nails::BrushController>()->enabled());
    EXPECT_FALSE(cursor.GetComponent<vexa::Image>()->enabled());
    EXPECT_TRUE(button.activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Brushes, BrushCursorTest,
                         ::testing::Values(BrushCase{"Varnish", &manager::OnBarniz, &manager::OffBarniz, &manager::BarnizRef, &manager::BarnizButtonRef},
                                           BrushCase{"Decorator", &manager::OnHerramienta, &manager::OffHerramienta, &manager::HerramientaRef,
                                                     &manager::HerramientaButtonRef},
                                           BrushCase{"Glitter", &manager::OnBrillos, &manager::OffBrillos, &manager::BrilloRef, &manager::BrilloButtonRef}),
                         vexa::testing::ByName());

struct CanvasCase {
    const char* name;
    // Index into myDrawScript, starting at 0, so ActivarDraw2 goes with canvas 1.
    int canvas;
    void (manager::*on)();
    void (manager::*off)();
};
void PrintTo(const CanvasCase& c, std::ostream* os) { *os << c.name; }

class CanvasSwitchTest : public testing::StudioSceneTest, public ::testing::WithParamInterface<CanvasCase> {};

TEST_P(CanvasSwitchTest, DrawingIsSwitchedOnOneCanvasOnly) {
    manager& m = OpenStudio();
    const CanvasCase c = GetParam();
    // All three must start off; otherwise a canvas found enabled below might owe nothing to the
    // call under test.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(m.myDrawScript[i]->enabled()) << "canvas " << i + 1 << " starts off";
    (m.*c.on)();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(m.myDrawScript[i]->enabled(), i == c.canvas) << "canvas " << i + 1;
    (m.*c.off)();
    EXPECT_FALSE(m.myDrawScript[c.canvas]->enabled());
}

INSTANTIATE_TEST_SUITE_P(Canvases, CanvasSwitchTest,
                         ::testing::Values(CanvasCase{"Varnish", 0, &manager::ActivarDraw, &manager::DesactivarDraw},
                                           CanvasCase{"Second", 1, &manager::ActivarDraw2, &manager::DesactivarDraw2},
                                           CanvasCase{"Third", 2, &manager::ActivarDraw3, &manager::DesactivarDraw3}),
                         vexa::testing::ByName());

// ---- stickers ----

vexa::GameObject& PlaceSticker(vexa::Transform* parent, bool active = true) {
    // Builds the parts of a sticker that the manager's two sticker acts touch: the name they look
    // for, a button, a control and the edit frame. The frame must be the first child, because it
    // is reached as child 0.
    vexa::GameObject& s = kit::Rect(*parent, "StickerClone", kit::Place::Centered({0, 0}, {100, 100}));
    kit::AddImage(s, Color::White());
    kit::AddButton(s, [] {});
    kit::Rect(s.transform(), "EditFrame", kit::Place::Fill());
    s.AddComponent<nails::NewControllerStricker>();
    s.SetActive(active);
    return s;
}

TEST_F(ManagerTest, EveryPlacedStickerLosesItsFrameItsControlAndThenItsButton) {
    manager& m = OpenStudio();
    vexa::Transform* layer = &Object("StickerLayer").transform();
    vexa::GameObject& a = PlaceSticker(layer);
    // An inactive sticker takes part as well, so the search must not skip hidden objects.
    vexa::GameObject& b = PlaceSticker(layer, false);
    // Shares the layer and has a button but carries another name, so it must come through both
    // acts untouched.
    vexa::GameObject& other = kit::Rect(*layer, "StickerButton", kit::Place::Fill());
    kit::AddButton(other, [] {});
    m.onDisableAllStickers();
    for (vexa::GameObject* s : {&a, &b}) {
        EXPECT_FALSE(s->transform().GetChild(0)->gameObject().activeSelf());
        EXPECT_FALSE(s->GetComponent<nails::NewControllerStricker>()->enabled());
        EXPECT_TRUE(s->GetComponent<vexa::Button>()->enabled()) << "the first act leaves the buttons";
    }
    m.onDisableAllInteractiveStickers();
    for (vexa::GameObject* s : {&a, &b}) EXPECT_FALSE(s->GetComponent<vexa::Button>()->enabled());
    EXPECT_TRUE(other.GetComponent<vexa::Button>()->enabled()) << "only objects named StickerClone";
}

TEST_F(ManagerTest, StickerActsWithNoStickerDoNothing) {
    manager& m = OpenStudio();
    m.onDisableAllStickers();
    m.onDisableAllInteractiveStickers();
    Step();
    EXPECT_EQ(CountNamed("StickerClone"), 0);
}

TEST_F(ManagerTest, TheStickerBlinkSwapsEverySecondAndStopsWhereItIs) {
    manager& m = OpenStudio();
    vexa::Image& picture = *m.tutorialScaleSticker;
    vexa::GameObject& other = picture.transform().GetChild(0)->gameObject();
    m.DisabledAnimTutorialSticker();  // nothing running: nothing changes
    EXPECT_TRUE(picture.enabled());
    EXPECT_FALSE(other.activeSelf());

    m.EnabledAnimTutorialSticker();
    // The first swap comes at once, with no second of waiting before it.
    EXPECT_FALSE(picture.enabled());
    EXPECT_TRUE(other.activeSelf());
    // The extra 0.05 s puts each reading just past a swap. The swaps fall at 0, 1 and 2 s and the
    // readings at 1.05 and 2.05 s, so neither lands on the boundary.
    StepSeconds(1.05);
    EXPECT_TRUE(picture.enabled());
    EXPECT_FALSE(other.activeSelf());
    StepSeconds(1.0);
    EXPECT_FALSE(picture.enabled());
    m.DisabledAnimTutorialSticker();
    StepSeconds(3);
    // Stopping does not restore the starting picture; whichever one was showing stays.
    EXPECT_FALSE(picture.enabled());
    EXPECT_TRUE(other.activeSelf());
}

// The first blink began half a second earlier, so if it survived it would swap 0.5, 1.5 and 2.5 s
// after the stop. That is three swaps within the 2.6 s wait, an odd number, which would leave the
// picture in the opposite state.
TEST_F(ManagerTest, ASecondBlinkReplacesTheFirstSoThatOneStopEndsIt) {
    manager& m = OpenStudio();
    m.EnabledAnimTutorialSticker();
    StepSeconds(0.5);
    m.EnabledAnimTutorialSticker();
    m.DisabledAnimTutorialSticker();
    const bool shown = m.tutorialScaleSticker->enabled();
    StepSeconds(2.6);
    EXPECT_EQ(m.tutorialScaleSticker->enabled(), shown);
}

// ---- leaving ----

TEST_F(ManagerTest, ReturnToMainMenuLoadsTheMenuAndSendsNoEvent) {
    manager& m = OpenStudio();
    m.ReturnToMainMenu();
    EXPECT_TRUE(vexa::Log::Contains("Regresando normal sin mandar metrica boton cerrar VIRA"));
    auto loaded = [&](const std::string& name) {
        // Kept in a local so that begin and end come from the same list; two separate calls could
        // give iterators into different ones.
        const auto names = SceneNames();
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    // Waits both for the menu to arrive and for the studio scene to go, as the two can be loaded
    // at once for a while. The manager reference m must not be used after this point.
    ASSERT_TRUE(StepUntil([&] { return loaded("MenuScene") && !loaded("VIRA"); }, 60));
    // Only the play-time metric of the scene that went, no close-button event.
    for (const auto& e : analytics().sent()) EXPECT_EQ(e.name, "NivelCargado");
}

TEST_F(ManagerTest, RestartBuildsAFreshStudio) {
    manager& m = OpenStudio();
    m.ChangeColor(1);
    // The reference turns false once the old manager is destroyed, which tells the rebuilt studio
    // from the old one. The plain reference m dangles from then on, so the last check asks
    // Studio() for the new manager.
    vexa::Ref<manager> before(m);
    m.Restart();
    ASSERT_TRUE(StepUntil([&] { return !before; }, 60));
    Step(2);
    EXPECT_TRUE(Same(Studio().bColor, Color::White()));
}

// ---- the final screen ----

struct FinalCase {
    const char* name;
    void (manager::*press)();
    // Seconds from the press until the tools are hidden for the picture.
    double firstWait;
    nails::ScalePopup manager::*popup;
};
void PrintTo(const FinalCase& c, std::ostream* os) { *os << c.name; }

class FinalScreenTest : public testing::StudioSceneTest, public ::testing::WithParamInterface<FinalCase> {};

// With w as the first wait and d as the popup's duration, the readings fall at w - 0.05, w + 0.05,
// w + 1.05, w + 1.1 + d, w + 4.1 and w + 4.15 + d seconds after the press. For Save, where w is
// 1.0, the tools are gone at 1.05 s and back at 2.05 s, and the popup is still up at 5.1 s.
TEST_P(FinalScreenTest, CapturesWithTheFrameThenConfirmsAndShrinks) {
    manager& m = OpenStudio();
    const FinalCase c = GetParam();
    const nails::ScalePopup& popup = m.*c.popup;
    (m.*c.press)();
    StepSeconds(c.firstWait - 0.05);
    EXPECT_TRUE(m.objectsToHide->activeSelf());
    EXPECT_FALSE(m.objectsToShow->activeSelf());
    StepSeconds(0.1);
    EXPECT_FALSE(m.objectsToHide->activeSelf()) << "the tools go while the picture is taken";
    EXPECT_TRUE(m.objectsToShow->activeSelf());
    // The popup must wait until the capture is over, or it would appear in the picture.
    EXPECT_FALSE(popup.popup->gameObject().activeSelf());
    StepSeconds(1.0);
    EXPECT_TRUE(m.objectsToHide->activeSelf());
    EXPECT_FALSE(m.objectsToShow->activeSelf());
    EXPECT_TRUE(popup.popup->gameObject().activeSelf());
    EXPECT_EQ(m.mySounds->lastEffect(), m.mySounds->EffectS);
    StepSeconds(popup.popup->duration + 0.05);
    EXPECT_TRUE(popup.background->enabled());
    // Subtracting the duration cancels the one added in the step before, so this reading falls at
    // a fixed time however long the popup takes to grow.
    StepSeconds(3.0 - popup.popup->duration);
    EXPECT_TRUE(popup.popup->gameObject().activeSelf()) << "shrinking now";
    StepSeconds(popup.popup->duration + 0.05);
    EXPECT_FALSE(popup.popup->gameObject().activeSelf());
    EXPECT_FALSE(popup.background->enabled());
}

INSTANTIATE_TEST_SUITE_P(Sequences, FinalScreenTest,
                         ::testing::Values(FinalCase{"Save", &manager::onShowFinalImageSave, 1.0, &manager::popUpSaveImage},
                                           FinalCase{"Share", &manager::onShowFinalImageShare, 0.4, &manager::popUpShareImage}),
                         vexa::testing::ByName());

}  // namespace
}  // namespace pombo
