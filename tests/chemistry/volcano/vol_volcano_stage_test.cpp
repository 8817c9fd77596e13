// The volcano stage: the model arrows, the paint pots, the thermometer and painting with the finger.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "chemistry/volcano/volcan_lava_look.h"
#include "engine/core/log.h"
#include "engine/paint/paint_canvas.h"
#include "engine/physics3d/physics3d.h"
#include "engine/ui/slider.h"
#include "tests/chemistry/volcano/volcan_test_fixture.h"

namespace pombo::testing {
namespace {

using vexa::Vec2;

// The tests get the volcano stage already open, and drive it by screen positions fed to the input
// as one finger would.
class VolcanStageTest : public VolcanTest {
protected:
    void SetUp() override {
        OpenVolcan();
        // The scene has to be open first, because main() looks the component up in it.
        main().GoToVolcanSelection();
        StepSeconds(3.1 + 2.0);  // the transition, then the stage slides into place
    }
    // Read from the material and not from actualTexture, so that a test sees the picture in use
    // even while the index is already ahead of it.
    vexa::TexturePtr ModelShown() { return volcan().volcanMat->GetTexture(VolcanLavaShader::kMain); }
    vexa::TexturePtr MaskShown() { return volcan().volcanMat->GetTexture(VolcanLavaShader::kDissolveTexture); }
    // The offset is in screen pixels. The volcano's position is projected anew at each call, so
    // the points stay right after a test changes the camera.
    Vec2 OnVolcan(float dx, float dy) { return ScreenOf("Volcan") + Vec2(dx, dy); }
    // A stroke of one finger through the points, one frame each.
    void Stroke(const std::vector<Vec2>& points) {
        // The press has a frame to itself, so the painter meets the start of the stroke before any
        // movement. A list of one point makes a tap; an empty list is not allowed, since front()
        // needs an element.
        engine().input().FeedTouchDown(0, points.front());
        Step();
        for (size_t i = 1; i < points.size(); ++i) {
            engine().input().FeedTouchMove(0, points[i]);
            Step();
        }
        // The frame after the lift lets the painter notice it, so a test can check the ended
        // stroke as soon as this returns.
        engine().input().FeedTouchUp(0);
        Step();
    }
};

TEST_F(VolcanStageTest, TheArrowsWrapAroundTheThreeModels) {
    struct Press {
        const char* arrow;
        int model;
    };
    // The presses go 1, 2, 0 forwards and then 2, 1, 0, 2 backwards, so the wrap is crossed in
    // both directions.
    for (const Press p : {Press{"NextTexture", 1}, Press{"NextTexture", 2}, Press{"NextTexture", 0}, Press{"PrevTexture", 2},
                          Press{"PrevTexture", 1}, Press{"PrevTexture", 0}, Press{"PrevTexture", 2}}) {
        SCOPED_TRACE(p.arrow);
        Tap(p.arrow);
        // The index changes with the tap itself, while the textures follow during the animation;
        // they are compared only after 0.7 s.
        EXPECT_EQ(volcan().actualTexture, p.model);
        StepSeconds(0.7);
        // One index picks both the model and its lava mask. A mask left over from the previous
        // model would fail here.
        EXPECT_EQ(ModelShown(), volcan().volcanTextures[static_cast<size_t>(p.model)]);
        EXPECT_EQ(MaskShown(), volcan().volcanLavaTextures[static_cast<size_t>(p.model)]);
    }
}

TEST_F(VolcanStageTest, TheModelSwapsAtTheTurningPointOfItsAnimation) {
    const vexa::TexturePtr first = ModelShown();
    volcan().NextTexture();
    StepSeconds(0.2);
    EXPECT_EQ(ModelShown(), first) << "still squashing down";
    EXPECT_LT(volcan().transform().localScale().y, VolcanSceneTuning::kVolcanScale.y);
    // This is 0.4 s into the animation, so the swap must fall between the checks at 0.2 s and
    // here.
    StepSeconds(0.2);
    EXPECT_EQ(ModelShown(), volcan().volcanTextures[1]);
    StepSeconds(0.5);
    EXPECT_EQ(volcan().transform().localScale(), VolcanSceneTuning::kVolcanScale) << "back to its size";
}

TEST_F(VolcanStageTest, APaintPotOpensItselfClosesTheOthersAndPicksTheColour) {
    EXPECT_FALSE(painter().enabled());
    // The first pot comes last, so it has to open again after the other pots have closed it.
    for (int pot : {1, 2, 0}) {
        SCOPED_TRACE(pot);
        Tap("PaintVolcan(" + std::to_string(pot) + ")");
        EXPECT_TRUE(painter().enabled());
        EXPECT_EQ(painter().brush.color, painter().brushColorsh[static_cast<size_t>(pot)]);
        for (size_t k = 0; k < 3; ++k)
            EXPECT_EQ(main().paintColors[k]->sprite, static_cast<int>(k) == pot ? main().paintNoCover[k] : main().paintCover[k]);
    }
}

TEST_F(VolcanStageTest, TheThermometerFillsWarmsAndHumsWithTheSlider) {
    vexa::Slider& slider = *main().temperaturaSlider;
    // Both ends and a point off the middle: at 0.25 the colour is a quarter of the way from
    // coldColor to warmColor, where swapped colours would show, as they would not at 0.5.
    for (float value : {0.f, 0.25f, 1.f}) {
        SCOPED_TRACE(value);
        slider.SetValue(value);
        EXPECT_FLOAT_EQ(main().temperaturaImg->fillAmount(), value);
        EXPECT_EQ(main().temperaturaImg->color, vexa::Color::Lerp(main().coldColor, main().warmColor, value));
        EXPECT_FLOAT_EQ(sounds().termometerSource->volume(), value);
    }
    // And by finger: pressing the right end of the tube.
    const Vec2 tube = ScreenOf("temperaturaSlider");
    engine().input().FeedTouchDown(0, tube + Vec2(330, 0));
    Step();
    engine().input().FeedTouchUp(0);
    Step();
    // Only a lower bound, as the value depends on where the press falls along the tube. The fill
    // is then compared with whatever value the slider took.
    EXPECT_GT(slider.value(), 0.8f);
    EXPECT_FLOAT_EQ(main().temperaturaImg->fillAmount(), slider.value());
}

// The fill-in rule: n = ceil(d / min), n + 1 subdivisions, points 1 .. n - 1 between the two ends.
struct FillCase {
    float distance;
    int points;
};

TEST(VolcanPainterRule, AFastStrokeIsFilledInUnlessItIsTooLong) {
    constexpr float kMin = 20.f;
    // With a spacing of 20, a distance of 20 gives n = 1 and no points, 21 gives n = 2 and one
    // point, and 70 gives n = 4 and three. 500 is the last length that is filled in, with n = 25
    // and 24 points; 500.5 gets none.
    for (const FillCase c : {FillCase{10.f, 0}, FillCase{20.f, 0}, FillCase{21.f, 1}, FillCase{70.f, 3}, FillCase{100.f, 4},
                             FillCase{500.f, 24}, FillCase{500.5f, 0}, FillCase{900.f, 0}}) {
        SCOPED_TRACE(c.distance);
        // The factors 0.6 and 0.8 make a 3-4-5 triangle, so the length is c.distance while both
        // axes move: 100 becomes (60, 80).
        const Vec2 from(100, 100), to = from + Vec2(c.distance * 0.6f, c.distance * 0.8f);
        const auto points = VolcanPainter::SubPaintPoints(from, to, kMin);
        ASSERT_EQ(static_cast<int>(points.size()), c.points);
        const int subdivisions = static_cast<int>(std::ceil(c.distance / kMin)) + 1;
        for (size_t k = 0; k < points.size(); ++k) {
            // The points lie at whole steps of 1 / (n + 1). For 70 px that is fifths, so they sit
            // 14, 28 and 42 px along, and the last gap, to the end of the stroke, is a double one.
            const Vec2 expected = from + (to - from) * (static_cast<float>(k + 1) / subdivisions);
            EXPECT_NEAR(points[k].x, expected.x, 1e-3f);
            EXPECT_NEAR(points[k].y, expected.y, 1e-3f);
        }
    }
    EXPECT_TRUE(VolcanPainter::SubPaintPoints({0, 0}, {100, 0}, 0.f).empty()) << "no spacing, no fill-in";
}

TEST_F(VolcanStageTest, AFastStrokeOnTheVolcanoPaintsTheFillInPoints) {
    Tap("PaintVolcan(0)");
    VolcanPainter& p = painter();
    const float min = p.minDistanceToSubPaint;
    // The first frame paints once; the jump of 100 px adds ceil(100 / min) - 1 points and its end.
    const int before = p.paintCalls();
    Stroke({OnVolcan(-50, 0), OnVolcan(50, 0)});
    // With a spacing of 20, for instance, this would be 1 + 4 + 1 = 6 paints.
    EXPECT_EQ(p.paintCalls() - before, 1 + (static_cast<int>(std::ceil(100.f / min)) - 1) + 1);
    EXPECT_EQ(p.subDivitions, static_cast<int>(std::ceil(100.f / min)) + 1);
    EXPECT_EQ(p.lastMousePos, Vec2(0, 0)) << "lifting the finger ends the stroke";
    EXPECT_EQ(p.actualMousePos, Vec2(0, 0));
    EXPECT_TRUE(p.volqui);

    // The paint is a line: the middle of the stroke is painted, in the brush colour.
    const vexa::TexturePtr paint = p.volqui->paintTexture();
    vexa::RaycastHit hit;
    // The ray finds which spot of the model's texture lies under the middle of the stroke, a point
    // that was never touched itself.
    ASSERT_TRUE(vexa::Physics3D::Raycast(vexa::Camera::main()->ScreenPointToRay(OnVolcan(0, 0)), hit));
    const int x = static_cast<int>(hit.textureCoord.x * paint->width());
    // Texture coordinates run upwards and pixel rows downwards, hence the flip: 0.25 in a picture
    // 100 rows high is row 75.
    const int y = static_cast<int>((1.f - hit.textureCoord.y) * paint->height());
    EXPECT_GT(paint->GetPixel(x, y).a, 128);
    EXPECT_EQ(paint->GetPixel(x, y).r, p.brushColorsh[0].R8());

    // A jump of more than 500 px in a frame is two dots, nothing between (closer up, so that both
    // ends are on the volcano).
    vexa::Camera::main()->orthographicSize = 5.f;
    const int beforeJump = p.paintCalls();
    // The ends are 540 px apart, over the limit, so only the press and the end of the move paint.
    Stroke({OnVolcan(-270, -40), OnVolcan(270, -40)});
    EXPECT_EQ(p.paintCalls() - beforeJump, 2);
}

TEST_F(VolcanStageTest, ThePaintingSoundPlaysOnlyWhilePaintingTheVolcano) {
    Tap("PaintVolcan(2)");
    VolcanPainter& p = painter();
    // The finger stays down here, which Stroke would not allow, so that the sound can be checked
    // in the middle of the painting.
    engine().input().FeedTouchDown(0, OnVolcan(0, -40));
    Step();
    EXPECT_TRUE(p.audioS->isPlaying());
    engine().input().FeedTouchUp(0);
    Step();
    Step();
    EXPECT_FALSE(p.audioS->isPlaying());
    // Off the volcano nothing is painted and nothing sounds.
    const int before = p.paintCalls();
    engine().input().FeedTouchDown(0, ScreenOfWorld({-4.5f, 3.f, 0}));
    Step();
    EXPECT_FALSE(p.audioS->isPlaying());
    EXPECT_EQ(p.paintCalls(), before);
    engine().input().FeedTouchUp(0);
    Step();
}

TEST_F(VolcanStageTest, NothingIsPaintedThroughTheMenu) {
    Tap("PaintVolcan(0)");
    Tap("OpenMenu");
    // Without the menu open, the unchanged paint count below would prove nothing about it.
    ASSERT_TRUE(Shown(ui().menuUI));
    const int before = painter().paintCalls();
    Stroke({OnVolcan(-40, 20), OnVolcan(40, 20)});
    EXPECT_EQ(painter().paintCalls(), before);
    EXPECT_FALSE(painter().audioS->isPlaying());
    Tap("CloseMenu");
    // The same stroke again with the menu closed: it paints now, so it was the menu that stopped
    // it before and not a miss of the volcano.
    Stroke({OnVolcan(-40, 20), OnVolcan(40, 20)});
    EXPECT_GT(painter().paintCalls(), before);
}

TEST_F(VolcanStageTest, EachWayOfPaintingReachesTheCanvasAndARefusalIsLogged) {
    Tap("PaintVolcan(1)");
    VolcanPainter& p = painter();
    // The methods are consecutive numbers, so the loop covers all from the first to the last.
    for (int method = VolcanPainter::kAtHit; method <= VolcanPainter::kAtTextureCoord; ++method) {
        SCOPED_TRACE(method);
        p.useMethodType = method;
        // Cleared on each pass, so the failure looked for at the end cannot be left over from an
        // earlier one.
        vexa::Log::Clear();
        EXPECT_EQ(p.PaintAtScreenPoint(OnVolcan(0, 30)), VolcanPainter::PaintResult::Painted);
        p.erase = true;
        EXPECT_EQ(p.PaintAtScreenPoint(OnVolcan(0, 30)), VolcanPainter::PaintResult::Painted);
        p.erase = false;
    }
    // A canvas that refuses (the world point is never close enough) is a logged failure.
    p.useMethodType = VolcanPainter::kAtWorldPoint;
    Get<vexa::PaintCanvas>("Volcan").SetMaxWorldDistance(-1.f);
    // This goes through the finger and the frame step, not PaintAtScreenPoint, so it is the
    // painter's own handling of a touch that has to log the refusal.
    Stroke({OnVolcan(0, 30)});
    EXPECT_TRUE(vexa::Log::Contains("Failed to paint.", vexa::LogLevel::Error));
}

}  // namespace
}  // namespace pombo::testing
