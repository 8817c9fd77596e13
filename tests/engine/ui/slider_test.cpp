/*
 * Checks that a slider turns presses and drags on its track into a value, and that its fill and
 * handle follow that value. SetUp builds the track from an image with two stretched areas inside
 * it and logs the reported values in values_. Tests aim the finger with Track(), then compare
 * value(), the anchors and the log.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/ui/ui_test_support.h"

namespace vexa {
namespace {

using testing::UiTest;

// A 600 x 40 track in the middle of the screen (x 240..840) with a fill and a handle area.
class SliderTest : public UiTest {
protected:
    void SetUp() override {
        GameObject& canvas = MakeCanvas();
        Image& back = MakeImage("Volume", canvas, {0, 0}, {600, 40});
        slider_ = &back.gameObject().AddComponent<Slider>();
        GameObject& fillArea = Stretched("FillArea", back.gameObject());
        fill_ = &MakeImage("Fill", fillArea, {0, 0}, {0, 0});
        GameObject& handleArea = Stretched("HandleArea", back.gameObject());
        // The slider places the handle by two equal x anchors, so the width of 40 given here stays
        // its width on screen.
        handle_ = &MakeImage("Handle", handleArea, {0, 0}, {40, 0});
        slider_->fillRect = Ref<RectTransform>(Rt(*fill_));
        slider_->handleRect = Ref<RectTransform>(Rt(*handle_));
        slider_->onValueChanged.AddListener([this](float v) { values_.push_back(v); });
        Step();
    }
    // Anchors on the parent's corners with no extra size make the child cover the parent exactly,
    // so anchor fractions inside it are also fractions of the track.
    static GameObject& Stretched(const std::string& name, GameObject& parent) {
        GameObject& go = GameObject::CreateWith<RectTransform>(name, &parent.transform());
        Rt(go).SetAnchors({0, 0}, {1, 1});
        Rt(go).SetSizeDelta({0, 0});
        return go;
    }
    // Maps a fraction of the track to a screen point: 0.25 gives x = 240 + 150 = 390. Fractions
    // outside 0..1 land past the ends.
    static Vec2 Track(float t) { return {240.f + 600.f * t, 960.f}; }

    Slider* slider_ = nullptr;
    Image* fill_ = nullptr;
    Image* handle_ = nullptr;
    std::vector<float> values_;
};

TEST_F(SliderTest, PressingTheTrackJumpsAndDraggingFollows) {
    Press(Track(0.25f));
    EXPECT_NEAR(slider_->value(), 0.25f, 1e-4f);
    MoveTo(Track(0.5f));
    MoveTo(Track(0.75f));
    EXPECT_NEAR(slider_->value(), 0.75f, 1e-4f);
    MoveTo(Track(1.4f));  // past the end
    Release();
    EXPECT_EQ(slider_->value(), 1.f);
    // One call each for 0.25, 0.5, 0.75 and the clamped 1; the release adds none.
    EXPECT_EQ(values_.size(), 4u);
    EXPECT_NEAR(values_.front(), 0.25f, 1e-4f);
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
    slider_->SetValue(0.3f);
    EXPECT_EQ(Rt(*fill_).anchorMin(), Vec2(0, 0));
    EXPECT_NEAR(Rt(*fill_).anchorMax().x, 0.3f, 1e-6f);
    EXPECT_EQ(Rt(*fill_).anchorMax().y, 1.f);
    EXPECT_NEAR(Rt(*handle_).anchorMin().x, 0.3f, 1e-6f);
    EXPECT_NEAR(Rt(*handle_).anchorMax().x, 0.3f, 1e-6f);
    // The handle's centre is on the value's place along the track.
    EXPECT_NEAR(CenterOf(handle_->gameObject()).x, Track(0.3f).x, 1e-3f);
}

TEST_F(SliderTest, AFilledFillImageShowsTheValueAsFillAmount) {
    fill_->type = Image::Type::Filled;
    fill_->fillMethod = Image::FillMethod::Horizontal;
    slider_->SetValue(0.6f);
    EXPECT_NEAR(fill_->fillAmount(), 0.6f, 1e-6f);
    // The fill keeps its full rectangle here, since narrowing the anchors as well would apply the
    // value twice.
    EXPECT_EQ(Rt(*fill_).anchorMax(), Vec2(1, 1));
}

TEST_F(SliderTest, GrabbingTheHandleDoesNotMakeItJump) {
    slider_->SetValue(0.5f);
    // 12 px off centre is still on the 40 px wide handle, so the drag keeps that offset. Read as a
    // place on the track, the press would give 312 / 600 = 0.52.
    Vec2 onHandle = Track(0.5f) + Vec2(12, 0);
    Press(onHandle);
    EXPECT_EQ(slider_->value(), 0.5f);
    MoveTo(onHandle + Vec2(60, 0));
    EXPECT_NEAR(slider_->value(), 0.6f, 1e-4f);
    Release();
}

TEST_F(SliderTest, WholeNumbersAndLimits) {
    slider_->minValue = 0;
    slider_->maxValue = 10;
    slider_->wholeNumbers = true;
    // 0.34 of the range 0..10 is 3.4, which becomes 3.
    Tap(Track(0.34f));
    EXPECT_EQ(slider_->value(), 3.f);
    slider_->SetValue(42);
    EXPECT_EQ(slider_->value(), 10.f);
    EXPECT_EQ(slider_->normalizedValue(), 1.f);
    slider_->SetNormalizedValue(0.5f);
    EXPECT_EQ(slider_->value(), 5.f);
}

TEST_F(SliderTest, RightToLeftCountsFromTheRight) {
    slider_->direction = Slider::Direction::RightToLeft;
    Tap(Track(0.25f));
    EXPECT_NEAR(slider_->value(), 0.75f, 1e-4f);
    // The fill grows from the right edge, so a value of 0.75 starts it at 1 - 0.75 = 0.25.
    EXPECT_NEAR(Rt(*fill_).anchorMin().x, 0.25f, 1e-4f);
    EXPECT_EQ(Rt(*fill_).anchorMax().x, 1.f);
}

TEST_F(SliderTest, CallbacksOnlyForRealChanges) {
    slider_->SetValue(0.5f);
    slider_->SetValue(0.5f);
    slider_->SetValueWithoutNotify(0.2f);
    // The second call changes nothing and the third is silent, so one entry remains although the
    // value is now 0.2.
    EXPECT_EQ(values_, (std::vector<float>{0.5f}));
    EXPECT_EQ(slider_->value(), 0.2f);
}

TEST_F(SliderTest, NotInteractableIgnoresTheFinger) {
    slider_->interactable = false;
    Drag(Track(0.1f), Track(0.9f), 4);
    EXPECT_EQ(slider_->value(), 0.f);
    EXPECT_TRUE(values_.empty());
}

TEST_F(SliderTest, DumpShowsTheValue) {
    slider_->SetValue(0.25f);
    nlohmann::json out;
    slider_->DumpState(out);
    EXPECT_FLOAT_EQ(out["value"].get<float>(), 0.25f);
    EXPECT_FLOAT_EQ(out["normalizedValue"].get<float>(), 0.25f);
}

}  // namespace
}  // namespace vexa
