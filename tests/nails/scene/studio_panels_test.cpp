// The studio's panels as a child uses them: every sticker-sheet button can be reached, and buttons
// over a live drawing canvas lay no stamp under themselves.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/screen.h"
#include "nails/common/nails_pictures.h"
#include "nails/draw/draw_script.h"
#include "nails/scene/studio_parts.h"
#include "nails/stickers/sticker_pictures.h"
#include "tests/nails/common/studio_scene_fixture.h"
#include "tests/support/case_names.h"

namespace pombo {
namespace {

using nails::manager;

class StudioPanelsTest : public testing::StudioSceneTest {
protected:
    // The studio past its opening camera popup, which covers everything.
    manager& OpenStudio() {
        // The qualified name is needed: this method hides the base one, and a plain call would
        // call itself without end.
        manager& m = StudioSceneTest::OpenStudio();
        m.onHidePopUpMenuPrincipalCamara();
        StepSeconds(1);
        return m;
    }
    // The sticker panel with its sheet slid open.
    void OpenStickerSheet() {
        // Sets up the sheet without going through the studio's buttons. The band is made active
        // first, then the menu is told to open and gets 0.6 seconds to slide into place before
        // anything on it is tapped.
        OpenStudio();
        Object("BandStickers").SetActive(true);
        Studio().onShowPopUpStickersMenu();
        StepSeconds(0.6);
    }
    // The varnish panel drawing, as its go button leaves it.
    manager& StartVarnish() {
        // Leaves the first canvas accepting strokes without the walk through the earlier panels.
        // The two steps at the end give the canvas enabled frames, as it makes its brush on the
        // first of them.
        manager& m = OpenStudio();
        Object("BandBarniz").SetActive(true);
        m.buttonOKBarniz.popup->gameObject().SetActive(true);
        m.OnBarniz();
        m.ActivarDraw();
        Step(2);
        return m;
    }
    // One history entry is one stroke, and the stamps of that stroke are the entry's children. Of
    // myDrawScript, index 0 is the varnish canvas, 1 the decorating one and 2 the glitter one.
    size_t Strokes(manager& m) { return m.myDrawScript[0]->drawHistory.size(); }
};

TEST_F(StudioPanelsTest, TheSheetsCloseButtonClosesItWithoutPlacingASticker) {
    OpenStickerSheet();
    Tap("CerrarStickers");
    StepSeconds(0.6);
    EXPECT_EQ(CountNamed("StickerClone"), 0) << "no sticker card lies over the close button";
    // Screen y grows upwards from the bottom edge, so a negative value means below the screen.
    EXPECT_LT(ScreenOf("CerrarStickers").y, 0) << "the sheet slid down out of sight";
}

TEST_F(StudioPanelsTest, EveryStickerOnTheOpenSheetPlacesItsOwnPicture) {
    OpenStickerSheet();
    for (const std::string& name : nails::sticker_pictures::Names()) {
        Tap("CreateSticker(" + name + ")");
        // The newest sticker is taken to be the layer's last child, so this must be read straight
        // after the tap, before another one is placed.
        const auto* placed = Object("StickerLayer").transform().GetChild(Object("StickerLayer").transform().childCount() - 1);
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->gameObject().GetComponent<vexa::Image>()->sprite->texture, nails::sticker_pictures::Sticker(name)->texture) << name;
    }
    // The loop looks only at the last child, so this total is what catches a tap that placed two
    // stickers.
    EXPECT_EQ(CountNamed("StickerClone"), static_cast<int>(nails::sticker_pictures::Names().size()));
}

struct CoverCase {
    const char* name;
    const char* button;
};
// GoogleTest picks this up by argument lookup and prints the case's name in failures instead of
// its raw bytes.
void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.name; }

class ButtonOverCanvasTest : public StudioPanelsTest, public ::testing::WithParamInterface<CoverCase> {};

// A tap that leaked through a button would start a stroke of its own and raise the count from 1 to
// 2. Counting strokes therefore catches the leak wherever on the canvas the stamp would fall.
TEST_P(ButtonOverCanvasTest, ATapOnItLaysNoStampOnTheNailsPicture) {
    manager& m = StartVarnish();
    // A stroke on a nail first, so that the canvas has just been drawn on when the button is pressed.
    const vexa::Vec2 nail = nails::nails_pictures::NailCentres(false)[2];
    Drag(nail, nail + vexa::Vec2(0, 40), 0.2);
    // This must stop the test: if the canvas were not drawing at all, the check after the tap
    // would prove nothing.
    ASSERT_EQ(Strokes(m), 1u) << "a stroke on a nail draws";
    Tap(GetParam().button);
    StepSeconds(0.2);
    EXPECT_EQ(Strokes(m), 1u) << GetParam().button;
}

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonOverCanvasTest,
                         ::testing::Values(CoverCase{"AColourOfTheBand", "barniz2"}, CoverCase{"AStrokeOfTheBand", "strokeBarniz4"},
                                           CoverCase{"TheLastColour", "barniz6"}, CoverCase{"TheOkButton", "OkBarniz"},
                                           CoverCase{"TheTopBarsMusicSwitch", "MusicSwitch"}),
                         vexa::testing::ByName());

// The finger goes down on a nail and ends at y 120, inside the band at the bottom. The stroke must
// stay a single one, and its stamps must end at the band's top edge instead of following the
// finger.
TEST_F(StudioPanelsTest, AStrokeThatRunsOntoTheBandStopsAtItsEdge) {
    manager& m = StartVarnish();
    const vexa::Vec2 nail = nails::nails_pictures::NailCentres(false)[2];
    const vexa::Vec2 inBand(nail.x, 120);
    Drag(nail, inBand, 0.5);
    ASSERT_EQ(Strokes(m), 1u);
    const vexa::GameObject& stroke = *m.myDrawScript[0]->drawHistory.back();
    // Without a stamp the loop below would pass without checking anything.
    ASSERT_GT(stroke.transform().childCount(), 0);
    for (size_t i = 0; i < stroke.transform().childCount(); ++i) {
        const auto at = vexa::Screen::CenterOf(stroke.transform().GetChild(i)->gameObject());
        ASSERT_TRUE(at.has_value());
        // Stamp centres are compared, with one pixel of slack for rounding. A stamp centred on the
        // edge may still reach below it by half its size.
        EXPECT_GT(at->y, nails::studio::kBandHeight - 1) << "stamp " << i << " lies under the band";
    }
}

// Through the panels as a child goes, every canvas of the studio is up; the others' surfaces lie over
// the varnish canvas and must not take its strokes.
TEST_F(StudioPanelsTest, VarnishReachedThroughThePanelsPaintsTheNail) {
    // The base version is called on purpose: it leaves the opening camera popup up, and the first
    // tap, GoCamara, has to get past it as a player would.
    manager& m = StudioSceneTest::OpenStudio();
    StepSeconds(1);
    for (const char* go : {"GoCamara", "GoLima", "OkLima", "GoBarniz", "barniz3"}) {
        Tap(go);
        StepSeconds(4.5);
    }
    const vexa::Vec2 nail = nails::nails_pictures::NailCentres(false)[2];
    Drag(nail - vexa::Vec2(0, 30), nail + vexa::Vec2(0, 30), 0.3);
    ASSERT_EQ(Strokes(m), 1u);
    EXPECT_GT(m.myDrawScript[0]->drawHistory.back()->transform().childCount(), 0) << "the stroke laid no stamp";
    // And it shows: the nail's middle takes the third varnish colour.
    const vexa::TexturePtr screen = Screenshot();
    ASSERT_TRUE(screen);
    // Nail places count y from the bottom while picture rows count from the top, hence the flip:
    // in a picture 1920 high, y 700 is read from row 1219.
    const vexa::Rgba8 seen = screen->GetPixel(static_cast<int>(nail.x), screen->height() - 1 - static_cast<int>(nail.y));
    const vexa::Rgba8 want = manager::kVarnishColours[2].ToRgba8();
    // The tolerance, 24 of 255 per channel, leaves room for blending with what lies beneath, so
    // the match is to the colour and not to the exact pixel.
    EXPECT_NEAR(seen.r, want.r, 24);
    EXPECT_NEAR(seen.g, want.g, 24);
    EXPECT_NEAR(seen.b, want.b, 24);
}

// ---- the brush-settings buttons ----

struct BrushButtonCase {
    // One button and the whole of its effect. A size of 0 or a null shape means that the button
    // must leave that setting alone. The shape is a function, not a sprite, so no picture is made
    // while the case table is being built.
    const char* name;
    const char* band;
    const char* button;
    int canvas;  // 0-based: the canvas the button must set, and no other
    int size;    // the brush size it gives, 0: it leaves the size
    vexa::SpritePtr (*shape)();
};
void PrintTo(const BrushButtonCase& c, std::ostream* os) { *os << c.name; }

class BrushButtonTest : public StudioPanelsTest, public ::testing::WithParamInterface<BrushButtonCase> {};

// Records size and shape of all three canvases, taps one button, then compares all three again.
// For MiddleGlitter, canvas 2 must read 52 while 0 and 1 keep their old sizes; for StarShape,
// canvas 2 changes its texture and keeps its size.
TEST_P(BrushButtonTest, SetsItsOwnPanelsCanvasOnly) {
    const BrushButtonCase c = GetParam();
    manager& m = OpenStudio();
    Object(c.band).SetActive(true);
    // Each canvas makes its brush on its first enabled frame.
    for (auto on : {&manager::ActivarDraw, &manager::ActivarDraw2, &manager::ActivarDraw3}) {
        (m.*on)();
        // The step belongs inside the loop: each canvas needs a frame while it is on, since the
        // records below read through its brush.
        Step();
    }
    m.DesactivarDraw3();
    int sizes[3];
    vexa::TexturePtr shapes[3];
    for (int i = 0; i < 3; ++i) {
        sizes[i] = m.myDrawScript[i]->brushSize;
        shapes[i] = m.myDrawScript[i]->brush()->sprite ? m.myDrawScript[i]->brush()->sprite->texture : nullptr;
    }
    Tap(c.button);
    for (int i = 0; i < 3; ++i) {
        const nails::DrawScript& d = *m.myDrawScript[i];
        const bool mine = i == c.canvas;
        EXPECT_EQ(d.brushSize, mine && c.size ? c.size : sizes[i]) << "canvas " << i + 1;
        // A brush may have no sprite yet. That counts as a null texture, so "unchanged" also
        // covers staying without one.
        const vexa::TexturePtr shape = d.brush()->sprite ? d.brush()->sprite->texture : nullptr;
        EXPECT_EQ(shape, mine && c.shape ? c.shape()->texture : shapes[i]) << "canvas " << i + 1;
    }
}

// All six buttons belong to the glitter band, so the canvas is 2 throughout and the other two
// serve as the check that nothing spills over.
INSTANTIATE_TEST_SUITE_P(
    Buttons, BrushButtonTest,
    ::testing::Values(BrushButtonCase{"SmallGlitter", "BandBrillos", "brushSize1", 2, 36, nullptr},
                      BrushButtonCase{"MiddleGlitter", "BandBrillos", "brushSize2", 2, 52, nullptr},
                      BrushButtonCase{"BigGlitter", "BandBrillos", "brushSize3", 2, 72, nullptr},
                      BrushButtonCase{"SparkleShape", "BandBrillos", "brushShapeDestellos", 2, 0, &nails::nails_pictures::GlitterStamp},
                      BrushButtonCase{"StarShape", "BandBrillos", "brushShapeEstrella", 2, 0, &nails::nails_pictures::StarStamp},
                      BrushButtonCase{"HeartShape", "BandBrillos", "brushShapeCorazon", 2, 0, &nails::nails_pictures::HeartStamp}),
    vexa::testing::ByName());

TEST_F(StudioPanelsTest, ADecoratingColourSetsTheSecondCanvasBrushToItsColour) {
    manager& m = OpenStudio();
    Object("BandHerramienta").SetActive(true);
    // Taken before the first tap and compared after each one, so a colour that reached the glitter
    // canvas even once is noticed.
    const vexa::Color third = m.myDrawScript[2]->brushColor;
    for (int i = 1; i <= manager::kColours; ++i) {
        Tap("colorHer" + std::to_string(i));
        const vexa::Color want = Object("colorHer" + std::to_string(i)).GetComponent<vexa::Image>()->color;
        EXPECT_EQ(m.myDrawScript[1]->brushColor, want) << "colour " << i;
        // Button names count from 1 and the colour table from 0: colorHer1 goes with entry 0. The
        // brush must match both the table and the colour the button itself shows.
        EXPECT_EQ(m.myDrawScript[1]->brushColor, m.strokeColorHer[static_cast<size_t>(i - 1)]) << "colour " << i;
        EXPECT_EQ(m.myDrawScript[2]->brushColor, third) << "the glitter canvas was created last but is not this panel's";
    }
}

}  // namespace
}  // namespace pombo
