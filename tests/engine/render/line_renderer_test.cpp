/*
 * Draws lines through the complete rendering path and reads pixels of the finished frame to check
 * width, colour, looping and facing. A test starts rendering, sets up a camera, adds its line
 * through the fixture's helper and then probes chosen points. The probes sit just inside and just
 * outside the expected edges, so they hold only for the frame size and camera scale that the test
 * uses.
 */
#include "engine/render/line_renderer.h"

#include <gtest/gtest.h>

#include "tests/engine/render/render_system_test_helpers.h"

namespace vexa {
namespace {

using testing::RenderSceneTest;

constexpr Rgba8 kBlack{0, 0, 0, 255};

class RenderSystemLineTest : public RenderSceneTest {
protected:
    // Gives both ends the same width and colour. A test that wants them to differ changes the
    // returned component before it renders.
    LineRenderer& AddLine(std::vector<Vec3> points, float width, Color color) {
        LineRenderer& line = GameObject::Create("line").AddComponent<LineRenderer>();
        line.SetPositions(std::move(points));
        line.startWidth = line.endWidth = width;
        line.startColor = line.endColor = color;
        return line;
    }
};

TEST_F(RenderSystemLineTest, LineIsAStripOfItsWidth) {
    StartRendering();
    AddOrthoCamera(Color::Black());
    AddLine({{-2, 0, 0}, {2, 0, 0}}, 0.5f, Color::Red());  // 96 pixels wide
    const TexturePtr frame = RenderFrame();
    struct Probe {
        Vec2 at;
        bool onLine;
    };
    // Half a unit is 96 pixels, so one unit is 192. The edges lie 48 pixels above and below the
    // centre, between the probes at 44 and 52, and the ends lie 384 pixels to each side, between
    // 380 and 390.
    const Probe probes[] = {{{540, 960}, true},  {{540, 960 - 44}, true}, {{540, 960 + 44}, true}, {{540, 960 - 52}, false},
                            {{540, 960 + 52}, false}, {{540 - 380, 960}, true}, {{540 + 390, 960}, false}};
    for (const Probe& p : probes)
        EXPECT_TRUE(PixelNear(*frame, p.at, p.onLine ? Rgba8{255, 0, 0, 255} : kBlack)) << p.at.x << "," << p.at.y;
}

TEST_F(RenderSystemLineTest, WidthAndColourRunFromStartToEnd) {
    StartRendering();
    AddOrthoCamera(Color::Black());
    LineRenderer& line = AddLine({{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}}, 0.f, Color::White());
    line.startWidth = 1.f;
    line.endWidth = 0.2f;
    line.startColor = Color::Red();
    line.endColor = Color::Blue();
    // The middle point is halfway along the line, so it gets the mean of both ends: (1 + 0.2) / 2
    // = 0.6 for the width, and half red with half blue for the colour.
    const auto points = line.StripPoints();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_FLOAT_EQ(points[1].width, 0.6f);
    EXPECT_EQ(points[1].color, Color(0.5f, 0.f, 0.5f, 1.f));
    const TexturePtr frame = RenderFrame();
    EXPECT_TRUE(PixelNear(*frame, Vec2(540, 960), {128, 0, 128, 255}, 3));
    // 0.6 units wide at the middle: 57 pixels above and below the centre line.
    EXPECT_TRUE(PixelNear(*frame, Vec2(540, 960 - 52), {128, 0, 128, 255}, 3));
    EXPECT_TRUE(PixelNear(*frame, Vec2(540, 960 - 62), kBlack));
}

TEST_F(RenderSystemLineTest, LocalPointsFollowTheObjectAndLoopsClose) {
    StartRendering();
    AddOrthoCamera(Color::Black());
    LineRenderer& line = AddLine({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}, 0.2f, Color::Green());
    // The points now count from the object, which the next line lifts by 2, so the square is
    // centred on y = 2.
    line.useWorldSpace = false;
    line.transform().SetPosition(Vec3(0, 2, 0));
    const Bounds b = line.bounds();
    EXPECT_NEAR(b.center.y, 2.f, 1e-5f);
    // The points span 2 units, and half the line width, 0.1, is added on each side.
    EXPECT_NEAR(b.size().x, 2.2f, 1e-5f);
    const Rgba8 green{0, 255, 0, 255};
    // The left side exists only when the loop is closed.
    const Vec2 leftSide = PainterPoint(Vec3(-1, 2, 0));
    EXPECT_TRUE(PixelNear(*RenderFrame(), leftSide, kBlack));
    // Set after a frame has been drawn, so the next frame must pick up the change. The centre
    // stays black at the end, since closing the loop does not fill it.
    line.loop = true;
    const TexturePtr frame = RenderFrame();
    EXPECT_TRUE(PixelNear(*frame, leftSide, green));
    EXPECT_TRUE(PixelNear(*frame, PainterPoint(Vec3(1, 2, 0)), green));
    EXPECT_TRUE(PixelNear(*frame, PainterPoint(Vec3(0, 3, 0)), green));
    EXPECT_TRUE(PixelNear(*frame, PainterPoint(Vec3(0, 2, 0)), kBlack));
}

TEST_F(RenderSystemLineTest, StripTurnsItsFaceToAPerspectiveCamera) {
    StartRendering(108, 192);
    GameObject& eye = GameObject::Create("eye");
    eye.SetTag(Camera::kMainCameraTag);
    eye.transform().SetPosition(Vec3(0, 5, 0));
    eye.transform().SetEulerAngles(Vec3(90, 0, 0));  // straight down
    Camera& camera = eye.AddComponent<Camera>();
    camera.backgroundColor = Color::Black();
    // A line along z, seen from above: it still has its width on screen.
    AddLine({{0, 0, -2}, {0, 0, 2}}, 0.5f, Color::White());
    // The centre of the 108 by 192 frame. A strip whose face did not turn could be seen edge-on
    // from above and leave this pixel black.
    EXPECT_TRUE(PixelNear(*RenderFrame(), Vec2(54, 96), {255, 255, 255, 255}));
}

}  // namespace
}  // namespace vexa
