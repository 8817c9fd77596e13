// Masks that follow their image's shape (a stencil), not just the mask's rectangle.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/painter.h"
#include "engine/render/shape_painter.h"
#include "tests/engine/ui/ui_test_support.h"

namespace vexa {
namespace {

using testing::UiTest;

// Painted as the content colour and compared exactly, so sampled points must lie clear of blended
// edges.
constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kBlack{0, 0, 0, 255};

// The radius is half the texture's 128 pixels, so the circle touches all four sides. Stretched
// over a 400 x 400 image it has a radius of 200.
SpritePtr Circle() {
    ShapePainter p(128, 128);
    p.Ellipse({64, 64}, {64, 64}, {255, 255, 255, 255});
    return Sprite::FromTexture(p.Finish("circle"));
}

class ShapeMaskTest : public UiTest {
protected:
    // Screen pixels (top row first) of a canvas point (canvas centre at the origin).
    static Rgba8 At(const Texture& frame, Vec2 canvasPoint) {
        // The y axis flips because pixel rows count downward: canvas {0, -500} is read at pixel
        // (540, 1460).
        return frame.GetPixel(static_cast<int>(540.f + canvasPoint.x), static_cast<int>(960.f - canvasPoint.y));
    }
    TexturePtr Draw() {
        auto painter = Painter::CreateHeadless(Screen::width(), Screen::height());
        EXPECT_TRUE(painter);
        // An ASSERT_ macro can't be used in a function that returns a value, so a 1 x 1 texture
        // stands in and callers never dereference null.
        if (!painter) return Texture::Make(1, 1);
        painter->BeginFrame(kBlack);
        DrawScreenCanvases(*painter, CollectCanvasDrawLists());
        TexturePtr frame = painter->ReadBack();
        EXPECT_TRUE(frame);
        return frame ? frame : Texture::Make(1, 1);
    }
    // A 400 x 400 mask with a circle image at `center`, its own picture hidden.
    static GameObject& CircleMask(GameObject& parent, Vec2 center) {
        Image& shape = MakeImage("Mask", parent, center, {400, 400});
        shape.sprite = Circle();
        // With its picture hidden the mask adds no white of its own, and red can only come from
        // the content.
        shape.gameObject().AddComponent<Mask>().showMaskGraphic = false;
        return shape.gameObject();
    }
};

TEST_F(ShapeMaskTest, ACircleMaskShowsItsChildOnlyInsideTheCircle) {
    GameObject& canvas = MakeCanvas();
    GameObject& mask = CircleMask(canvas, {0, 0});
    MakeImage("Content", mask, {0, 0}, {1000, 1000}, Color::Red());
    const TexturePtr frame = Draw();
    int red = 0;
    // The window reaches 60 pixels past the 400-pixel square on each side, so content spilling out
    // is counted too.
    for (int y = 700; y < 1220; ++y)
        for (int x = 280; x < 800; ++x) red += frame->GetPixel(x, y) == kRed;
    // The circle covers about 125664 pixels and the square 160000. The tolerance is 2400, so
    // clipping to the rectangle fails by a wide margin.
    const float circle = kPi * 200.f * 200.f, square = 400.f * 400.f;
    EXPECT_NEAR(red, circle, square * 0.015f);
    EXPECT_EQ(At(*frame, {0, 0}), kRed);
    EXPECT_EQ(At(*frame, {190, 0}), kRed);
    // This point is about 262 from the centre, beyond the radius of 200, yet within 200 on each
    // axis.
    EXPECT_EQ(At(*frame, {185, 185}), kBlack) << "inside the square, outside the circle";
    EXPECT_EQ(At(*frame, {0, 230}), kBlack) << "outside the mask";
}

// Two circles overlapping: what lies under both shows only where both cover.
TEST_F(ShapeMaskTest, NestedMasksShowWhereEveryShapeCovers) {
    GameObject& canvas = MakeCanvas();
    GameObject& outer = CircleMask(canvas, {0, 0});
    // The centre is relative to the outer mask, so the circles span x from -200 to 200 and from 0
    // to 400.
    GameObject& inner = CircleMask(outer, {200, 0});
    MakeImage("Content", inner, {0, 0}, {1000, 1000}, Color::Red());
    MakeImage("After", canvas, {0, -500}, {100, 100}, Color::Red());
    const TexturePtr frame = Draw();
    EXPECT_EQ(At(*frame, {100, 0}), kRed) << "in both";
    // About 215 from both centres.
    EXPECT_EQ(At(*frame, {100, 190}), kBlack) << "in both squares, outside the circles";
    EXPECT_EQ(At(*frame, {-100, 0}), kBlack) << "in the outer one alone";
    EXPECT_EQ(At(*frame, {0, -500}), kRed) << "drawn after the masks, unmasked";
}

}  // namespace
}  // namespace vexa
