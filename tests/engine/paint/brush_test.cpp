/*
 * Checks how a brush turns mask values into coverage, how its scale and mask shape one stamp, and
 * how a stroke joins stamps into a line. The stroke tests paint a 64 x 64 canvas and read its
 * pixels back. A stroke carries on from its last point, so the order of the Add calls decides
 * which gaps are filled, whether points come as uv, ray hits or world positions.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/paint/paint_stroke.h"
#include "engine/paint/stamp_painter.h"
#include "tests/engine/paint/paint_test_support.h"

namespace vexa::testing {
namespace {

TEST(BrushTest, HardnessSharpensTheMaskEdge) {
    struct Case {
        float hardness, mask, coverage;
    } cases[] = {
        {0.f, 0.3f, 0.3f}, {0.f, 1.f, 1.f},  {0.5f, 0.3f, 0.6f}, {0.5f, 0.6f, 1.f}, {1.f, 0.01f, 1.f},
        {1.f, 0.f, 0.f},   {2.f, 0.2f, 1.f}, {-1.f, 0.3f, 0.3f}, {0.f, 1.7f, 1.f},
    };
    // The expected figures fit mask / (1 - hardness), capped at 1: 0.3 at hardness 0.5 gives 0.6,
    // and 0.6 gives 1.2, cut to 1. Hardness outside 0..1 acts like the nearer end, and a zero mask
    // stays zero even at hardness 1, where the division would be 0 / 0.
    for (const Case& c : cases) {
        Brush b;
        b.hardness = c.hardness;
        EXPECT_NEAR(b.Coverage(c.mask), c.coverage, 1e-5f) << c.hardness << " " << c.mask;
    }
}

TEST(BrushTest, DefaultStampIsASoftDisc) {
    const Texture& disc = *Brush().mask();
    ASSERT_FALSE(disc.empty());
    EXPECT_EQ(disc.GetPixel(disc.width() / 2, disc.height() / 2).a, 255);
    EXPECT_EQ(disc.GetPixel(0, 0).a, 0);
    const Rgba8 between = disc.GetPixel(disc.width() / 2, disc.height() / 16);
    EXPECT_GT(between.a, 0);
    EXPECT_LT(between.a, 255);
    Brush own;
    own.stamp = Texture::Make(4, 4, {255, 255, 255, 255});
    EXPECT_EQ(own.mask(), own.stamp);
    own.stamp = Texture::Make(0, 0);
    EXPECT_EQ(own.mask(), Brush::DefaultStamp()) << "an empty mask falls back";
}

TEST(BrushTest, ScaleIsARadiusInUvUnits) {
    const Brush brush(Color::Red(), 0.25f, 1.f);
    for (int side : {16, 64, 200}) {
        // Scale 0.25 spans half the texture: side 16 gives 8 pixels, 200 gives 100. The slack of
        // 1.01 lets the rectangle round by a pixel.
        const auto rect = StampPainter::Footprint(*Texture::Make(side, side), Vec2(0.5f), brush);
        EXPECT_NEAR(rect.x1 - rect.x0, side * 0.5f, 1.01f) << side;
    }
    Brush tiny(Color::Red(), -3.f);
    EXPECT_EQ(tiny.clampedScale(), Brush::kMinScale);
    // NaN compares false with both limits, so a plain clamp would let it through; it has to come
    // out as the minimum.
    tiny.scale = std::nanf("");
    EXPECT_EQ(tiny.clampedScale(), Brush::kMinScale);
    tiny.scale = 100.f;
    EXPECT_EQ(tiny.clampedScale(), Brush::kMaxScale);
}

TEST(BrushTest, CustomMaskShapesTheStamp) {
    // A mask whose left half is opaque paints only the left half of the stamp's square.
    auto mask = Texture::Make(8, 8, {255, 255, 255, 0});
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x) mask->SetPixel(x, y, {255, 255, 255, 255});
    Brush brush(Color::Blue(), 0.25f, 1.f);
    brush.stamp = mask;
    auto target = Texture::Make(40, 40, {255, 255, 255, 255});
    // A radius of 0.25 on 40 pixels is 10, so the stamp's square runs from about 10 to 30 and
    // splits at 20. Column 14 falls in the opaque half, column 26 in the clear one.
    ASSERT_TRUE(StampPainter::Apply(*target, nullptr, Vec2(0.5f), brush));
    EXPECT_EQ(target->GetPixel(14, 20), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(target->GetPixel(26, 20), (Rgba8{255, 255, 255, 255}));
    EXPECT_FALSE(StampPainter::Apply(*target, nullptr, Vec2(0.5f), brush.WithErase())) << "erasing needs a base";
    EXPECT_FALSE(StampPainter::Apply(*target, Texture::Make(3, 3).get(), Vec2(0.5f), brush.WithErase()));
}

// ---- strokes ----

class PaintCanvasStroke : public PaintTest {};

TEST(PaintCanvasStrokeFillIn, SpreadsPointsEvenlyUpToTheEnd) {
    struct Case {
        Vec2 from, to;
        float step;
        size_t count;
    } cases[] = {
        {{0, 0}, {1, 0}, 0.25f, 4}, {{0, 0}, {1, 0}, 0.3f, 4}, {{0.2f, 0.2f}, {0.2f, 0.2f}, 0.1f, 0},
        {{0, 0}, {0.05f, 0}, 0.1f, 1}, {{0, 0}, {1, 1}, 0.f, 1}, {{0, 0}, {1, 0}, 1e-9f, PaintStroke::kMaxStampsPerJoin},
    };
    // FillIn leaves out the start and includes the end. The count is the distance over the step,
    // rounded up: 1 / 0.3 is 3.3, so 4 points, 0.25 apart rather than 0.3. No distance gives no
    // points, a zero step gives just the end, and a tiny step stops at kMaxStampsPerJoin.
    for (const Case& c : cases) {
        const auto points = PaintStroke::FillIn(c.from, c.to, c.step);
        ASSERT_EQ(points.size(), c.count) << c.step;
        if (points.empty()) continue;
        EXPECT_EQ(points.back(), c.to);
        Vec2 last = c.from;
        const float gap = glm::length(c.to - c.from) / static_cast<float>(c.count);
        for (Vec2 p : points) {
            EXPECT_NEAR(glm::length(p - last), gap, 1e-5f);
            last = p;
        }
    }
}

TEST_F(PaintCanvasStroke, FastStrokeLeavesNoGap) {
    PaintCanvas& canvas = Canvas(PrimitiveType::Quad, "Quad");
    const Brush brush(Color::Red(), 0.05f, 1.f);
    const auto rowPainted = [&](int y, int x0, int x1) {
        for (int x = x0; x <= x1; ++x)
            if (canvas.paintTexture()->GetPixel(x, y).g > 128) return false;
        return true;
    };
    // Two stamps alone, far apart, leave the middle white...
    canvas.PaintUV(Vec2(0.1f, 0.5f), brush);
    canvas.PaintUV(Vec2(0.9f, 0.5f), brush);
    EXPECT_FALSE(rowPainted(32, 7, 57));
    canvas.ClearPaint();

    // ...a stroke through the same points fills it in.
    PaintStroke stroke(canvas, brush);
    EXPECT_TRUE(stroke.AddUV(Vec2(0.1f, 0.5f)));
    EXPECT_TRUE(stroke.AddUV(Vec2(0.9f, 0.5f)));
    EXPECT_TRUE(rowPainted(32, 7, 57));
    // Row 30 has its pixel centres 1.5 pixels from the line at 32, within the 3.2 pixel radius.
    // Stamps spaced too widely would show here before they did on the centre row.
    EXPECT_TRUE(rowPainted(30, 7, 57)) << "the full width of the line";
    EXPECT_GE(stroke.stampCount(), 1 + static_cast<int>(0.8f / (PaintStroke::kDefaultSpacing * 0.05f)));
    EXPECT_FALSE(stroke.AddUV(Vec2(0.9f, 0.5f))) << "a finger at rest lays nothing more";

}

TEST_F(PaintCanvasStroke, WorldStrokeStopsAtTheUvSeamInsteadOfCrossingThePicture) {
    // The sphere's seam (u = 0 and 1) faces +x; the stroke steps over it near the equator.
    PaintCanvas& canvas = Canvas(PrimitiveType::Sphere, "Sphere", Vec3(0.f));
    const auto onSphere = [](float angle) { return Vec3(0.49f * std::cos(angle), 0.1f, 0.49f * std::sin(angle)); };
    PaintStroke stroke(canvas, Brush(Color::Red(), 0.05f, 1.f));
    // 0.8 radians is about 0.127 of a turn, so the ends fall near u 0.87 and 0.13 with the seam
    // between them.
    ASSERT_TRUE(stroke.AddWorldPoint(onSphere(-0.8f)));
    ASSERT_TRUE(stroke.AddWorldPoint(onSphere(0.8f)));
    Vec2 start, end;
    ASSERT_TRUE(canvas.NearestUV(onSphere(-0.8f), start));
    ASSERT_TRUE(canvas.NearestUV(onSphere(0.8f), end));
    ASSERT_GT(start.x, 0.85f);
    ASSERT_LT(end.x, 0.15f);
    const Texture& paint = *canvas.paintTexture();
    EXPECT_EQ(At(paint, Vec2(0.99f, start.y)), kRed) << "the line runs up to the seam";
    EXPECT_EQ(At(paint, Vec2(0.01f, start.y)), kRed) << "and on from the other side";
    // A straight uv line between the ends would have coloured this stretch. The end stamps, 0.05
    // in radius, reach in to about 0.82 and 0.18 and stay clear of it.
    for (float u = 0.2f; u < 0.8f; u += 0.05f) EXPECT_EQ(At(paint, Vec2(u, start.y)), kWhite) << u;
}

TEST_F(PaintCanvasStroke, StrokeFollowsRayHitsAndWorldPoints) {
    PaintCanvas& canvas = Canvas(PrimitiveType::Quad, "Quad");
    PaintStroke stroke(canvas, Brush(Color::Red(), 0.05f, 1.f));
    RaycastHit hit;
    ASSERT_TRUE(Physics3D::Raycast(Forward(-0.4f, 0.3f), hit));
    EXPECT_TRUE(stroke.AddHit(hit));
    ASSERT_TRUE(Physics3D::Raycast(Forward(0.4f, 0.3f), hit));
    EXPECT_TRUE(stroke.AddHit(hit));
    for (float u = 0.1f; u <= 0.9f; u += 0.01f) EXPECT_EQ(At(*canvas.paintTexture(), Vec2(u, 0.8f)), kRed) << u;

    // This is uv (0.9, 0.1). The stroke goes on from the last ray hit, so mixing the two kinds of
    // point still gives one line.
    EXPECT_TRUE(stroke.AddWorldPoint(Vec3(0.4f, -0.4f, 5.f)));
    EXPECT_EQ(At(*canvas.paintTexture(), Vec2(0.9f, 0.5f)), kRed) << "joined down the right side";
    EXPECT_FALSE(stroke.AddWorldPoint(Vec3(0.4f, -0.4f, 3.f))) << "too far from the surface";

    // An eraser stroke, and a stroke that outlives its canvas.
    PaintStroke eraser(canvas, Brush(Color::Black(), 0.1f, 1.f).WithErase());
    eraser.AddUV(Vec2(0.1f, 0.8f));
    eraser.AddUV(Vec2(0.9f, 0.8f));
    EXPECT_EQ(At(*canvas.paintTexture(), Vec2(0.5f, 0.8f)), kWhite);
    // The canvas goes with its object, so the reference is dead from here on. The stroke has to
    // notice that by itself and report false.
    DestroyImmediate(&canvas.gameObject());
    EXPECT_FALSE(stroke.AddUV(Vec2(0.5f)));
}

}  // namespace
}  // namespace vexa::testing
