/*
 * Checks the painter at three levels: the blend of one colour over one pixel, whole shapes drawn
 * on small canvases, and the Shade colour helper. The blend and Shade tests run from tables whose
 * name field becomes the test name. The shape tests draw and then probe single pixels through
 * PixelAt, whose rows count upwards, usually clear of an edge so that exact alphas hold. One test
 * draws the same picture from data and from direct calls and compares the two pixel by pixel.
 */
#include "engine/render/shape_painter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace vexa {
namespace {

// The casts make the channels print as numbers; 8-bit values would stream as characters.
void PrintColor(Rgba8 c, std::ostream* os) {
    *os << "{" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << "}";
}

struct OverCase {
    std::string name;
    Rgba8 under;
    Rgba8 color;
    float coverage;
    Rgba8 expected;
};

// GoogleTest finds this through argument-dependent lookup when it prints a case's parameter, so it
// has to stay in the namespace of OverCase.
void PrintTo(const OverCase& c, std::ostream* os) {
    *os << c.name << ": ";
    PrintColor(c.color, os);
    *os << " at " << c.coverage << " over ";
    PrintColor(c.under, os);
}

class ShapePainterOverTest : public ::testing::TestWithParam<OverCase> {};

TEST_P(ShapePainterOverTest, StraightAlphaOverRoundedToNearest) {
    const OverCase& c = GetParam();
    const Rgba8 got = ShapePainter::Over(c.under, c.color, c.coverage);
    EXPECT_EQ(got.r, c.expected.r);
    EXPECT_EQ(got.g, c.expected.g);
    EXPECT_EQ(got.b, c.expected.b);
    EXPECT_EQ(got.a, c.expected.a);
}

// Straight alpha means the blended colour is divided by the resulting alpha. In the half over half
// row, alpha is 0.502 + 0.502 x 0.498 = 0.752, stored as 192, and red is 255 x 0.502 / 0.752 =
// 170. In the last row coverage halves the alpha to 0.251, so red is 64 and blue is 255 x 0.749 =
// 191.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShapePainterOverTest,
    ::testing::Values(
        OverCase{"OpaqueHidesWhatIsUnder", {10, 20, 30, 255}, {200, 100, 50, 255}, 1.f, {200, 100, 50, 255}},
        OverCase{"NoCoverageLeavesThePixel", {10, 20, 30, 77}, {200, 100, 50, 255}, 0.f, {10, 20, 30, 77}},
        OverCase{"InvisibleColourLeavesThePixel", {10, 20, 30, 77}, {200, 100, 50, 0}, 1.f, {10, 20, 30, 77}},
        // 127.5 must round up: a truncating blend gives 127.
        OverCase{"HalfWhiteOverBlackRoundsUp", {0, 0, 0, 255}, {255, 255, 255, 255}, 0.5f, {128, 128, 128, 255}},
        // The shape's colour, not the empty pixel's white, shows at a soft edge.
        OverCase{"SoftEdgeOverEmptyKeepsTheShapesColour", {255, 255, 255, 0}, {40, 80, 120, 255}, 0.25f, {40, 80, 120, 64}},
        OverCase{"HalfOverHalfIsStraightNotPremultiplied", {0, 0, 0, 128}, {255, 0, 0, 128}, 1.f, {170, 0, 0, 192}},
        OverCase{"CoverageScalesTheColoursAlpha", {0, 0, 255, 255}, {255, 0, 0, 128}, 0.5f, {64, 0, 191, 255}}),
    [](const ::testing::TestParamInfo<OverCase>& info) { return info.param.name; });

TEST(ShapePainterTest, RowsCountFromTheBottomAndTheTextureKeepsThemTopDown) {
    ShapePainter p(8, 6);
    // Paints y 0 to 2 of a canvas 6 high. PixelAt's row 0 is the bottom and the texture's row 0 is
    // the top, so row y of one is row 5 - y of the other.
    p.RoundedRect({0, 0}, {8, 2}, 0, {255, 0, 0, 255});
    EXPECT_EQ(p.PixelAt(3, 0).r, 255);
    EXPECT_EQ(p.PixelAt(3, 5).a, 0);
    TexturePtr t = p.Finish("strip");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name(), "strip");
    EXPECT_EQ(t->GetPixel(3, 5).a, 255) << "the painted bottom row is the texture's last row";
    EXPECT_EQ(t->GetPixel(3, 0).a, 0);
}

TEST(ShapePainterTest, DiscIsSolidInsideSoftAtTheEdgeAndEmptyOutside) {
    ShapePainter p(40, 40);
    p.Disc({20, 20}, 10, {0, 200, 0, 255});
    EXPECT_EQ(p.PixelAt(20, 20).a, 255);
    EXPECT_EQ(p.PixelAt(20, 35).a, 0);
    // The pixel's centre is also 0.5 off vertically, which makes the true distance about 9.51:
    // inside the radius of 10, yet near enough to be softened.
    const Rgba8 edge = p.PixelAt(29, 20);  // its centre 9.5 from the disc's: half a pixel in
    EXPECT_GT(edge.a, 0);
    EXPECT_LT(edge.a, 255);
    EXPECT_EQ(edge.g, 200) << "soft edges keep the colour";
}

TEST(ShapePainterTest, ConcavePolygonLeavesItsNotchEmpty) {
    ShapePainter p(40, 40);
    // A "U": the notch between the arms stays clear.
    p.Polygon({{0, 0}, {40, 0}, {40, 40}, {28, 40}, {28, 12}, {12, 12}, {12, 40}, {0, 40}}, {0, 0, 255, 255});
    // Probes both arms, the base and last the notch, which spans x 12 to 28 above y 12. Filling
    // the convex hull would colour that last pixel.
    EXPECT_EQ(p.PixelAt(5, 30).a, 255);
    EXPECT_EQ(p.PixelAt(34, 30).a, 255);
    EXPECT_EQ(p.PixelAt(20, 5).a, 255);
    EXPECT_EQ(p.PixelAt(20, 30).a, 0);
}

TEST(ShapePainterTest, CutKeepsOnlyThePartOfOpacityAskedFor) {
    ShapePainter p(30, 30);
    p.RoundedRect({0, 0}, {30, 30}, 0, {255, 255, 255, 200});
    p.CutRoundedRect({10, 10}, {20, 20}, 2, 0.25f);
    // 200 x 0.25 = 50: the last argument of the cut is the share of alpha that stays, not the
    // share taken away, which would give 150.
    EXPECT_EQ(p.PixelAt(15, 15).a, 50);
    EXPECT_EQ(p.PixelAt(3, 3).a, 200);
}

TEST(ShapePainterTest, FrameIsOnlyTheBandAlongTheInsideEdge) {
    ShapePainter p(40, 40);
    p.RoundedFrame({0, 0}, {40, 40}, 4, 3, {255, 0, 0, 255});
    // Row 1 has its centre 1.5 from the bottom edge, within the band of 3.
    EXPECT_EQ(p.PixelAt(20, 1).a, 255);
    EXPECT_EQ(p.PixelAt(20, 20).a, 0);
}

TEST(ShapePainterTest, StepsPaintLikeTheCallsTheyStandFor) {
    const std::vector<PaintStep> steps = {
        PaintStep::Rect(2, 2, 30, 20, 5, {200, 10, 10, 255}),
        PaintStep::Disc(10, 10, 6, {10, 200, 10, 180}),
        PaintStep::Ellipse(22, 12, 6, 3, {10, 10, 200, 255}),
        PaintStep::Polygon({{4, 22}, {16, 22}, {10, 31}}, {90, 90, 90, 255}),
        PaintStep::Frame(2, 2, 30, 20, 5, 2, {255, 255, 255, 255}),
        PaintStep::Cut(12, 4, 18, 8, 1, 0.5f),
    };
    // The shapes overlap, so their order matters as much as their numbers. A step added to the
    // list above needs its matching call below, at the same place.
    ShapePainter byData(32, 32), byCalls(32, 32);
    byData.Paint(steps);
    byCalls.RoundedRect({2, 2}, {30, 20}, 5, {200, 10, 10, 255});
    byCalls.Disc({10, 10}, 6, {10, 200, 10, 180});
    byCalls.Ellipse({22, 12}, {6, 3}, {10, 10, 200, 255});
    byCalls.Polygon({{4, 22}, {16, 22}, {10, 31}}, {90, 90, 90, 255});
    byCalls.RoundedFrame({2, 2}, {30, 20}, 5, 2, {255, 255, 255, 255});
    byCalls.CutRoundedRect({12, 4}, {18, 8}, 1, 0.5f);
    int painted = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const Rgba8 a = byData.PixelAt(x, y), b = byCalls.PixelAt(x, y);
            ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a) << "at " << x << "," << y;
            painted += a.a > 0;
        }
    // Two blank canvases would match as well, so this proves that something was drawn. The
    // rectangle alone covers 28 x 18 = 504 pixels before its corners are rounded.
    EXPECT_GT(painted, 400);
}

TEST(ShapePainterTest, ShapesOffTheCanvasAndDegenerateOnesDrawNothingAndDoNotCrash) {
    ShapePainter p(10, 10);
    // In turn: a disc outside the canvas, an ellipse with no width, a polygon of two points and a
    // rectangle past the opposite corner.
    p.Disc({-50, -50}, 5, {255, 0, 0, 255});
    p.Ellipse({5, 5}, {0, 3}, {255, 0, 0, 255});
    p.Polygon({{1, 1}, {8, 8}}, {255, 0, 0, 255});
    p.RoundedRect({200, 200}, {300, 300}, 4, {255, 0, 0, 255});
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) EXPECT_EQ(p.PixelAt(x, y).a, 0);
}

struct ShadeCase {
    std::string name;
    float factor;
    Rgba8 expected;
};

void PrintTo(const ShadeCase& c, std::ostream* os) { *os << c.name << " x" << c.factor; }

class ShadeTest : public ::testing::TestWithParam<ShadeCase> {};

TEST_P(ShadeTest, DarkensTowardsBlackAndLightensTowardsWhiteKeepingAlpha) {
    const Rgba8 got = Shade({100, 200, 0, 77}, GetParam().factor);
    const Rgba8 e = GetParam().expected;
    EXPECT_EQ(got.r, e.r);
    EXPECT_EQ(got.g, e.g);
    EXPECT_EQ(got.b, e.b);
    EXPECT_EQ(got.a, e.a);
}

// Below 1 the factor multiplies; above 1 the excess is the share of the way to white. At 1.5, 100
// becomes 100 + 155 x 0.5 = 177.5, rounded to 178, and 0 becomes 128.
INSTANTIATE_TEST_SUITE_P(Cases, ShadeTest,
                         ::testing::Values(ShadeCase{"Unchanged", 1.f, {100, 200, 0, 77}},
                                           ShadeCase{"Darker", 0.5f, {50, 100, 0, 77}},
                                           ShadeCase{"Lighter", 1.5f, {178, 228, 128, 77}},
                                           ShadeCase{"White", 2.f, {255, 255, 255, 77}}),
                         [](const ::testing::TestParamInfo<ShadeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vexa
