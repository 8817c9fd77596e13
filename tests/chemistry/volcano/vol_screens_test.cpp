// What the volcano's screens show a child at each moment: the words of each ending, the tablet
// stage's title, the paint stage's controls around the slide and the eruption, tablets that rest on
// their shelves and follow the finger, and an eruption coloured like lava.
#include <gtest/gtest.h>

#include "chemistry/common/experiment_menu_kit.h"
#include "engine/core/random.h"
#include "engine/particles/particle_system.h"
#include "engine/render/palette.h"
#include "engine/ui/text.h"
#include "tests/support/case_names.h"
#include "ui/kit/scene_kit.h"
#include "tests/chemistry/volcano/volcan_test_fixture.h"

namespace pombo::testing {
namespace {

using vexa::Vec2;

// Checks what is on screen at each stage of the volcano: texts, colours, drawing order, resting
// positions and which controls are visible. Most tests open the scene, let simulated time pass so
// that tablets settle or slides finish, and then act through taps, drags or direct calls.
// Positions are compared in screen pixels, as a finger would meet them. Waits for a state use
// StepUntil with a frame limit, so a stage that fails to arrive becomes a failed assertion. The
// parameterised tests repeat one check for each ending, random seed or grab point.
struct EndingCase {
    const char* name;
    int index;
    const char* words;
};
void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name << " (ending " << c.index << ")"; }

class VolcanEndingWordsTest : public VolcanTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(VolcanEndingWordsTest, TheFinishScreenSaysWhatHappened) {
    OpenVolcan();
    ui().Finish(GetParam().index);
    // The finish screen comes about 5.5 s after Finish, so this waits for it to appear before
    // reading its title.
    ASSERT_TRUE(StepUntil([&] { return Shown(ui().finishUIGO); }, 800));
    vexa::Text* title = ui().finishUIGO->transform().Find("Banner/Title")->gameObject().GetComponent<vexa::Text>();
    EXPECT_EQ(title->text, GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(Endings, VolcanEndingWordsTest,
                         ::testing::Values(EndingCase{"Weak", 0, "¡Buen intento! Dale más calor"},
                                           EndingCase{"Happy", 1, "¡Lo lograste!"},
                                           EndingCase{"Burnt", 2, "¡Uy, se quemó! Prueba otra vez"}),
                         vexa::testing::ByName());

TEST_F(VolcanTest, TheFinishWordsAreDrawnOverTheMenusDimming) {
    OpenVolcan();
    // Sibling order has meaning only under one parent, so the finish screen is searched for among
    // the menu's siblings. If it were elsewhere, finish would stay -1 and the comparison below
    // would fail.
    const auto& children = ui().menuUI->transform().parent()->children();
    int menu = -1, finish = -1;
    for (int i = 0; i < static_cast<int>(children.size()); ++i) {
        if (&children[i]->gameObject() == ui().menuUI.get()) menu = i;
        if (&children[i]->gameObject() == ui().finishUIGO.get()) finish = i;
    }
    ASSERT_GE(menu, 0);
    EXPECT_GT(finish, menu) << "later siblings draw on top";
}

TEST_F(VolcanTest, TheRestartQuestionPaintsYesAsTheWarningAndNoAsTheSafeWay) {
    OpenVolcan();
    ui().RestartBtn();
    // Gives the popup a frame to come up before its buttons are looked up by name.
    Step();
    auto colour = [](const char* name) { return vexa::GameObject::Find(name)->GetComponent<vexa::Image>()->color; };
    EXPECT_EQ(colour("Restart"), kit::FromPalette(vexa::palette::kDanger));
    EXPECT_EQ(colour("CloseRestartAdvice"), kit::FromPalette(vexa::palette::kSuccess));
}

TEST_F(VolcanTest, TheTabletTitleGoesOnceFourAreInAndComesBackWhenOneLeaves) {
    OpenVolcan();
    // Time for the tablets to fall onto the shelves, from where they are picked up.
    StepSeconds(2.0);
    for (int n = 1; n <= 3; ++n) DropIntoVolcano(n);
    EXPECT_TRUE(Shown(ui().tabletsTitle));
    DropIntoVolcano(4);
    // Confirms that the drops really went in; otherwise a failure of the title check could just be
    // a missed drop.
    ASSERT_EQ(main().actualTablets, 4);
    EXPECT_FALSE(Shown(ui().tabletsTitle));
    TakeOutOfVolcano(4);
    ASSERT_EQ(main().actualTablets, 3);
    EXPECT_TRUE(Shown(ui().tabletsTitle));
}

TEST_F(VolcanTest, EveryTabletComesToRestOnItsShelf) {
    OpenVolcan();
    StepSeconds(4.0);
    const float leftTop = ScreenOf("tabletsPart/RepisaIzquierda").y;  // screen y grows upwards here
    const float rightTop = ScreenOf("tabletsPart/RepisaDerecha").y;
    for (int n = 1; n <= 9; ++n) {
        // Tablets 1 to 5 lie on the left shelf, 6 to 9 on the right.
        const bool left = n <= 5;
        const Vec2 at = ScreenOf("tabletsPart/Pastilla" + std::to_string(n));
        const Vec2 lip = ScreenOf(std::string("tabletsPart/") + (left ? "RepisaIzquierda" : "RepisaDerecha") + "/BordeDerecho");
        EXPECT_LT(at.x, lip.x) << "tablet " << n << " is not past the shelf's end";
        // The tablet's centre must be 15 to 55 pixels above the shelf's position, which rules out
        // both one that fell through and one still in the air.
        EXPECT_NEAR(at.y, (left ? leftTop : rightTop) + 35.f, 20.f) << "tablet " << n << " lies on its shelf";
    }
}

TEST_F(VolcanTest, ATabletDraggedStraightAtTheVolcanoKeepsFollowingTheFinger) {
    OpenVolcan();
    StepSeconds(3.0);
    // From the shelf down through the shelf's own board into the mouth, no lifting first.
    const Vec2 at = ScreenOf("Pastilla2");
    // Aims 80 pixels above the mouth, so the tablet is let go over it and drops in.
    const Vec2 mouth = ScreenOf("VolcanMouth") + Vec2(0, 80);
    Drag({at, mouth}, 0.6, 0.3);
    // Leaves time for the fall into the volcano after the finger lets go.
    StepSeconds(1.0);
    EXPECT_EQ(main().actualTablets, 1);
    EXPECT_TRUE(tablet(2).insideCollider);
}

TEST_F(VolcanTest, ThePaintStageShowsItsControlsOnlyOnceInPlaceAndPutsThemAwayForTheEruption) {
    OpenVolcan();
    StepSeconds(2.0);
    for (int n = 1; n <= 4; ++n) DropIntoVolcano(n);
    Tap("GoToVolcanSelection");
    ASSERT_TRUE(StepUntil([&] { return Shown(main().volcanoPart); }, 600));
    // Lets the slide begin, so the next check sees the stage on its way and not yet in place.
    Step(2);
    EXPECT_FALSE(vexa::GameObject::Find("volcanoPart/VolcanoCanvas")) << "hidden while it slides";
    ASSERT_TRUE(StepUntil([&] { return vexa::GameObject::Find("volcanoPart/VolcanoCanvas") != nullptr; }, 600));
    // The controls may appear only when the slide has ended, which is at exactly x = 0.
    EXPECT_FLOAT_EQ(main().volcanoPart->transform().position().x, 0.f);
    // With an empty list both loops below would pass without checking anything.
    ASSERT_FALSE(main().paintStageControls.empty());
    for (const auto& control : main().paintStageControls) EXPECT_TRUE(Shown(control)) << control->name();
    Tap("FinishChangeTemp");
    for (const auto& control : main().paintStageControls) EXPECT_FALSE(Shown(control)) << control->name();
}

class VolcanColumnColourTest : public VolcanTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(VolcanColumnColourTest, TheColumnGlowsInsteadOfGoingBlack) {
    OpenVolcan();
    main().volcanoPart->SetActive(true);
    Step();
    // Seeded before the eruption starts, so that its random draws repeat from run to run and a
    // failing seed can be replayed.
    vexa::Random::Seed(GetParam());
    const vexa::Color grey(0.4f, 0.4f, 0.4f, 1);  // what a muddy mix of tablets looks like
    explode().StartExplotion(4, 0.5f, grey);
    ASSERT_TRUE(StepUntil([&] { return explode().startLava; }, 600));
    const vexa::Color c = explode().columnParticle->main.startColor;
    // The mix has 0.4 in every channel. Merely darkening it would keep red at 0.4 or less and
    // equal to blue, so this check and the next both need a warm tone to be brought in.
    EXPECT_GT(c.r, 0.5f) << "bright";
    EXPECT_GT(c.r, c.b + 0.3f) << "warm";
}

INSTANTIATE_TEST_SUITE_P(Seeds, VolcanColumnColourTest, ::testing::Values(1u, 7u, 42u, 20240612u, 999999u),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

}  // namespace
}  // namespace pombo::testing

namespace pombo::testing {
namespace {

struct HandleCase {
    const char* name;
    float value;    // where the handle is
    float offset;   // where on the handle the finger lands, in pixels from its centre
    float towards;  // where the finger drags to, as a value
};
// Makes a failing case readable in the test output, with both the starting value and the target.
void PrintTo(const HandleCase& c, std::ostream* os) { *os << c.name << ": handle at " << c.value << ", dragged to " << c.towards; }

class VolcanThermometerHandleTest : public VolcanTest, public ::testing::WithParamInterface<HandleCase> {};

TEST_P(VolcanThermometerHandleTest, TheWholeHandleTakesTheFinger) {
    const HandleCase& c = GetParam();
    OpenVolcan();
    main().volcanoPart->SetActive(true);
    StepSeconds(3.0);
    vexa::Slider& slider = *main().temperaturaSlider;
    slider.SetValue(c.value);
    // The handle moves with the value, so a frame passes before its screen position is read.
    Step();
    const Vec2 handle = ScreenOf("Handle");
    const Vec2 track = ScreenOf("temperaturaSlider");
    const float halfTrack = kit::RectOf(slider.gameObject()).rect().width / 2;
    // Down on the outer half of the handle, past the end of the slider's own rectangle, then along.
    Drag({handle + Vec2(c.offset, 0), {track.x + (c.towards - 0.5f) * 2 * halfTrack, track.y}}, 0.3, 0.1);
    // A finger that lands 45 pixels left of the centre stays there, so the handle ends 45 pixels
    // further right than the finger. The tolerance of 0.1 has to cover that shift.
    EXPECT_NEAR(slider.normalizedValue(), c.towards, 0.1f);  // the grab keeps its place on the handle
}

// Each end is grabbed on the side that sticks out beyond the track, left at 0 and right at 1, and
// then pulled inwards; the centre grab is the ordinary case.
INSTANTIATE_TEST_SUITE_P(Ends, VolcanThermometerHandleTest,
                         ::testing::Values(HandleCase{"OuterHalfAtTheColdEnd", 0.f, -45.f, 0.6f},
                                           HandleCase{"OuterHalfAtTheHotEnd", 1.f, 45.f, 0.4f},
                                           HandleCase{"Centre", 0.5f, 0.f, 0.8f}),
                         vexa::testing::ByName());

}  // namespace
}  // namespace pombo::testing
