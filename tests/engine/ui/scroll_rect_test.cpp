/*
 * Checks that a scroll view turns finger drags, inertia and direct position calls into movement of
 * its content, and that rows outside the view are not drawn. SetUp builds the view and the list;
 * the tests then feed in simulated input and time and read the result through y(). The list is 800
 * px taller than the view, so y runs from 0 at the top to 800 at the bottom, while the normalized
 * position runs from 1 down to 0.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/ui/ui_test_support.h"

namespace vexa {
namespace {

using testing::UiTest;

// A 400 x 400 view in the middle of the screen over a 400 x 1200 list hanging from its top edge.
class ScrollRectTest : public UiTest {
protected:
    void SetUp() override {
        GameObject& canvas = MakeCanvas();
        GameObject& view = MakeImage("View", canvas, {0, 0}, {400, 400}).gameObject();
        view.AddComponent<RectMask2D>();
        scroll_ = &view.AddComponent<ScrollRect>();
        GameObject& content = GameObject::CreateWith<RectTransform>("Content", &view.transform());
        content_ = &Rt(content);
        // Anchors and pivot both sit at the top centre, so y is 0 when the two top edges meet and
        // grows as the list moves up.
        content_->SetAnchors({0.5f, 1}, {0.5f, 1});
        content_->SetPivot({0.5f, 1});
        content_->SetSizeDelta({400, 1200});
        // Row centres are 200 px apart, from +500 for row 0 to -500 for row 5, which leaves 20 px
        // between rows.
        for (int i = 0; i < 6; ++i) MakeImage("Row" + std::to_string(i), content, {0, 500.f - 200.f * i}, {380, 180});
        scroll_->content = Ref<RectTransform>(*content_);
        scroll_->horizontal = false;
        scroll_->onValueChanged.AddListener([this](Vec2 p) { positions_.push_back(p.y); });
        Step();
    }
    float y() const { return content_->anchoredPosition().y; }

    ScrollRect* scroll_ = nullptr;
    RectTransform* content_ = nullptr;
    std::vector<float> positions_;
};

TEST_F(ScrollRectTest, StartsAtTheTop) {
    EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 1.f, 1e-5f);
    EXPECT_EQ(y(), 0.f);
}

TEST_F(ScrollRectTest, DragMovesTheContentWithTheFingerOnceTheDragStarts) {
    Vec2 from = ScreenPoint({0, -100});
    Drag(from, from + Vec2(0, 200), 10, false);
    // The drag took over 20 px in, at the first step past the threshold.
    EXPECT_NEAR(y(), 180.f, 0.01f);
    EXPECT_TRUE(scroll_->dragging());
    Release();
    EXPECT_FALSE(scroll_->dragging());
}

TEST_F(ScrollRectTest, InertiaCarriesOnAfterReleaseAndDies) {
    Vec2 from = ScreenPoint({0, -150});
    Drag(from, from + Vec2(0, 300), 6);
    const float atRelease = y();
    EXPECT_GT(scroll_->velocity().y, 100.f);
    StepSeconds(0.3);
    EXPECT_GT(y(), atRelease + 20.f);
    // Long enough for the speed to reach exactly zero, not just a small value.
    StepSeconds(6);
    EXPECT_EQ(scroll_->velocity(), Vec2(0, 0));
    EXPECT_LE(y(), 800.f + 0.5f) << "elastic end pulls it back inside";
}

TEST_F(ScrollRectTest, StopMovementHaltsInertia) {
    Vec2 from = ScreenPoint({0, -150});
    Drag(from, from + Vec2(0, 300), 6);
    // The drag ends with speed left over, so without this call the content would keep moving.
    scroll_->StopMovement();
    const float stopped = y();
    StepSeconds(0.5);
    EXPECT_EQ(y(), stopped);
}

TEST_F(ScrollRectTest, ElasticPullsBackPastTheEnd) {
    // With inertia off, the return to 0 has to come from the elastic pull.
    scroll_->inertia = false;
    Vec2 from = ScreenPoint({0, 100});
    Drag(from, from + Vec2(0, -160), 8, false);
    // Pulled 160 - 20 px past the top, it moves less than that.
    EXPECT_LT(y(), 0.f);
    EXPECT_GT(y(), -140.f);
    Release();
    StepSeconds(2);
    EXPECT_NEAR(y(), 0.f, 0.5f);
}

TEST_F(ScrollRectTest, ClampedStopsAtTheEnd) {
    scroll_->movementType = ScrollRect::MovementType::Clamped;
    Vec2 from = ScreenPoint({0, 100});
    Drag(from, from + Vec2(0, -160), 8);
    EXPECT_EQ(y(), 0.f);
    // Each swipe covers 360 px in 60 px steps. Even if the whole first step goes into starting the
    // drag, three swipes ask for 900 px, more than the 800 px of travel.
    Drag(ScreenPoint({0, -180}), ScreenPoint({0, 180}), 6);
    Drag(ScreenPoint({0, -180}), ScreenPoint({0, 180}), 6);
    Drag(ScreenPoint({0, -180}), ScreenPoint({0, 180}), 6);
    StepSeconds(2);
    EXPECT_NEAR(y(), 800.f, 0.01f);
    EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 0.f, 1e-4f);
}

TEST_F(ScrollRectTest, NormalizedPositionMovesTheContentAndIsReported) {
    scroll_->SetVerticalNormalizedPosition(0.f);
    EXPECT_NEAR(y(), 800.f, 0.01f);
    // 0 is the bottom, so 0.25 puts the content at (1 - 0.25) * 800 = 600.
    scroll_->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(y(), 600.f, 0.01f);
    EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 0.25f, 1e-4f);
    // The content has already moved by now, yet the next Step still reports the new position,
    // once.
    positions_.clear();
    Step();
    ASSERT_EQ(positions_.size(), 1u);
    EXPECT_NEAR(positions_[0], 0.25f, 1e-4f);
    Step();
    EXPECT_EQ(positions_.size(), 1u) << "reported only when it moves";
}

TEST_F(ScrollRectTest, ADisabledAxisDoesNotMove) {
    Vec2 from = ScreenPoint({-100, 0});
    Drag(from, from + Vec2(200, 0), 5);
    EXPECT_EQ(content_->anchoredPosition(), Vec2(0, 0));
}

TEST_F(ScrollRectTest, HiddenRowsOutsideTheViewAreClippedFromDrawing) {
    auto lists = CollectCanvasDrawLists();
    ASSERT_EQ(lists.size(), 1u);
    size_t clippedVertices = 0;
    // The view's own image is drawn without a clip, so the clipped batches hold just the rows.
    for (const UiBatch& b : lists[0].batches)
        if (b.clip) {
            EXPECT_EQ(b.clip->x, 340);
            EXPECT_EQ(b.clip->y, 760);
            EXPECT_EQ(b.clip->width, 400);
            EXPECT_EQ(b.clip->height, 400);
            clippedVertices += b.triangles.size();
        }
    // Rows 0 and 1 show (200 px each); rows 2..5 lie wholly below the view.
    EXPECT_EQ(clippedVertices, 2u * 6u);
}

}  // namespace
}  // namespace vexa
