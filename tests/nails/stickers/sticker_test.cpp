/*
 * Places nail stickers in a small hand-built scene and checks how they move, turn, scale, switch
 * modes and go away under simulated taps, touches and wheel input. The fixture makes a canvas with
 * a sticker layer and a menu band, and a tap on a band button adds a sticker to the layer. Tests
 * then read that sticker's transform, picture and edit flag. Gestures act on a sticker only while
 * it is being edited, so gesture tests start from PlaceEditing. Input is fed first and takes
 * effect in the step that follows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "nails/stickers/mouse_drag_rotate_scale_control_ui.h"
#include "nails/stickers/new_controller_stricker.h"
#include "nails/stickers/sticker_controller.h"
#include "nails/stickers/sticker_creator.h"
#include "nails/stickers/sticker_pictures.h"
#include "nails/stickers/sticker_template.h"
#include "tests/support/case_names.h"
#include "tests/support/scene_test.h"
#include "ui/kit/scene_kit.h"

namespace pombo::nails {
namespace {

using vexa::Vec2;
using vexa::Vec3;

// The hand area fills the screen; the sticker sheet is a band at the bottom.
class StickerTest : public testing::SceneTest {
protected:
    void SetUp() override {
        engine().CreateEmptyScene("Stickers");
        vexa::GameObject& canvas = kit::Canvas("Canvas");
        layer_ = &kit::Rect(canvas.transform(), "StickerLayer", kit::Place::Fill());
        menu_ = &kit::Rect(canvas.transform(), "menuStickers", kit::Place::BottomBand(420));
        first_ = &StickerCreator::AddTo(*menu_, layer_->transform());
        Step(2);
    }

    // Taps the sheet button by its object name and takes the layer's last child as the new
    // sticker, so new stickers must be added at the end. It throws on an empty layer because a
    // reference cannot stand for no sticker.
    vexa::GameObject& Place(const std::string& sticker = "corazon") {
        Tap("CreateSticker(" + sticker + ")");
        vexa::GameObject* placed = layer_->transform().childCount() > 0
                                       ? &layer_->transform().GetChild(layer_->transform().childCount() - 1)->gameObject()
                                       : nullptr;
        if (!placed) throw std::runtime_error("no sticker placed");
        return *placed;
    }
    // Switches editing on by calling the controller directly, without a tap, so that gesture tests
    // do not depend on tap handling. The step lets the switch settle before any touch arrives.
    vexa::GameObject& PlaceEditing() {
        vexa::GameObject& s = Place();
        s.GetComponent<StickerController>()->OnStickerPlay();
        Step();
        return s;
    }
    // Both touches go down before one step and both move before the next, so the sticker sees a
    // single change from line a0-b0 to line a1-b1. Feeding them in separate steps would split the
    // gesture into parts with one finger moved.
    void TwoFingers(Vec2 a0, Vec2 b0, Vec2 a1, Vec2 b1) {
        engine().input().FeedTouchDown(0, a0);
        engine().input().FeedTouchDown(1, b0);
        Step();
        engine().input().FeedTouchMove(0, a1);
        engine().input().FeedTouchMove(1, b1);
        Step();
        engine().input().FeedTouchUp(0);
        engine().input().FeedTouchUp(1);
        Step(2);
    }

    // Set in SetUp; the fixture only points at these objects and never deletes them.
    vexa::GameObject* layer_ = nullptr;
    vexa::GameObject* menu_ = nullptr;
    StickerCreator* first_ = nullptr;
};

TEST_F(StickerTest, APlacedStickerShowsItsButtonsPictureAtTheCentreFillingItsAnchors) {
    vexa::GameObject& s = Place("mariposa");
    EXPECT_EQ(s.name(), kStickerCloneName);
    EXPECT_TRUE(s.activeInHierarchy());
    EXPECT_EQ(s.GetComponent<vexa::Image>()->sprite->texture, sticker_pictures::Sticker("mariposa")->texture);
    auto* rt = s.GetComponent<vexa::RectTransform>();
    // Zero offsets mean that the edges lie exactly on the anchors, so the sticker's size comes
    // from the anchors alone.
    EXPECT_EQ(rt->offsetMin(), Vec2(0, 0));
    EXPECT_EQ(rt->offsetMax(), Vec2(0, 0));
    EXPECT_EQ(rt->localScale(), Vec3(1, 1, 1));
    EXPECT_NEAR(rt->rect().width, StickerLayout::kSide, 0.5);
    const Vec2 centre = ScreenOf(kStickerCloneName);
    // The layer fills the screen, so its centre is half of 1080 by 1920.
    EXPECT_NEAR(centre.x, 540, 0.5);
    EXPECT_NEAR(centre.y, 960, 0.5);
    // Not in editing yet: the edit frame is hidden.
    EXPECT_FALSE(s.transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_FALSE(s.GetComponent<StickerController>()->isCheck);
}

TEST_F(StickerTest, EverySheetButtonPlacesItsOwnSticker) {
    for (const std::string& name : sticker_pictures::Names()) Place(name);
    // The count shows that each tap added a sticker, which Place alone does not check once the
    // layer holds one.
    EXPECT_EQ(CountNamed(kStickerCloneName), static_cast<int>(sticker_pictures::Names().size()));
    EXPECT_EQ(first_->gameObject().name(), "CreateSticker(" + sticker_pictures::Names().front() + ")");
}

TEST_F(StickerTest, TappingTheStickerSwitchesEditingOnAndOff) {
    vexa::GameObject& s = Place();
    auto* controller = s.GetComponent<StickerController>();
    auto* wheel = s.GetComponent<Mouse_drag_rotate_scale_control_ui>();
    Tap(kStickerCloneName);
    EXPECT_TRUE(controller->isCheck);
    EXPECT_TRUE(s.transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_TRUE(wheel->enabled());
    Tap(kStickerCloneName);
    EXPECT_FALSE(controller->isCheck);
    EXPECT_FALSE(s.transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_FALSE(wheel->enabled());
}

TEST_F(StickerTest, OneFingerMovesTheStickerBeingEditedByTheFingersWay) {
    vexa::GameObject& s = PlaceEditing();
    const Vec3 start = s.transform().position();
    // The sticker shifts by the finger's travel, (420 - 300, 330 - 400) = (120, -70), and does not
    // jump to the finger.
    Drag({300, 400}, {420, 330}, 0.2);
    EXPECT_NEAR(s.transform().position().x, start.x + 120, 0.01);
    EXPECT_NEAR(s.transform().position().y, start.y - 70, 0.01);
    EXPECT_EQ(s.transform().position().z, start.z);
    // The drag was not a tap: the sticker is still being edited.
    EXPECT_TRUE(s.GetComponent<StickerController>()->isCheck);
}

TEST_F(StickerTest, AStickerNotBeingEditedStaysWhereItIs) {
    vexa::GameObject& s = Place();
    const Vec3 start = s.transform().position();
    // The same drag moves a sticker being edited by (120, -70), so an unchanged position shows
    // that the edit flag gates it.
    Drag({300, 400}, {420, 330}, 0.2);
    TwoFingers({400, 900}, {600, 900}, {350, 900}, {650, 900});
    EXPECT_EQ(s.transform().position(), start);
    EXPECT_EQ(s.transform().localScale(), Vec3(1, 1, 1));
}

// One gesture and its result. The scaling cases follow 1 + (change in finger distance) / 100, and
// the turning cases turn five times the angle between the first and last finger lines.
struct TwoFingerCase {
    const char* name;
    bool scaling;
    Vec2 a0, b0, a1, b1;
    float scale;  // x and y afterwards
    float turn;   // degrees about z afterwards, counter-clockwise
};

class StickerTwoFingers : public StickerTest, public ::testing::WithParamInterface<TwoFingerCase> {};

TEST_P(StickerTwoFingers, TurnOrScaleByTheMode) {
    const TwoFingerCase& c = GetParam();
    vexa::GameObject& s = PlaceEditing();
    // A new sticker starts in the turning mode, so one switch reaches scaling.
    if (c.scaling) s.GetComponent<NewControllerStricker>()->ChangeStatusObject();
    TwoFingers(c.a0, c.b0, c.a1, c.b1);
    EXPECT_NEAR(s.transform().localScale().x, c.scale, 1e-3);
    EXPECT_NEAR(s.transform().localScale().y, c.scale, 1e-3);
    EXPECT_EQ(s.transform().localScale().z, 1.f);
    float turned = s.transform().localEulerAngles().z;
    // The angle is read as 0 to 360, so a turn of -50 comes back as 310 and is folded to -50
    // before the comparison.
    if (turned > 180.f) turned -= 360.f;
    EXPECT_NEAR(turned, c.turn, 0.05);
}

// 10 degrees of the fingers' line: from (200, 0) to (200 cos 10, 200 sin 10).
const Vec2 kTen(196.961551f, 34.729636f);

// Distances going from 200 to 300 give 1 + 1 = 2, and from 200 to 150 give 1 - 0.5 = 0.5. From 600
// to 20 the change is -580, giving 1 - 5.8 = -4.8: the scale has no floor at zero, so the sticker
// comes out mirrored.
INSTANTIATE_TEST_SUITE_P(
    Modes, StickerTwoFingers,
    ::testing::Values(
        TwoFingerCase{"ApartBy100AddsOne", true, {440, 900}, {640, 900}, {390, 900}, {690, 900}, 2.f, 0.f},
        TwoFingerCase{"TogetherBy50TakesHalf", true, {440, 900}, {640, 900}, {465, 900}, {615, 900}, 0.5f, 0.f},
        TwoFingerCase{"FarTogetherMirrors", true, {240, 900}, {840, 900}, {530, 900}, {550, 900}, -4.8f, 0.f},
        TwoFingerCase{"TurningTenDegreesTurnsFifty", false, {440, 900}, {640, 900}, {440, 900}, Vec2(440, 900) + kTen, 1.f, 50.f},
        TwoFingerCase{"TurningBackTenTurnsMinusFifty", false, {440, 900}, {640, 900}, {440, 900},
                      Vec2(440, 900) + Vec2(kTen.x, -kTen.y), 1.f, -50.f},
        // The line goes from 175 to -175 degrees: a turn of 10, not of -350.
        TwoFingerCase{"AcrossTheHalfTurnLine", false, {640, 900}, Vec2(640, 900) + Vec2(-199.239f, 17.431f), {640, 900},
                      Vec2(640, 900) + Vec2(-199.239f, -17.431f), 1.f, 50.f}),
    vexa::testing::ByName{});

TEST_F(StickerTest, TheModeButtonShowsTheModeItSwitchesTo) {
    vexa::GameObject& s = PlaceEditing();
    auto* mover = s.GetComponent<NewControllerStricker>();
    Tap("ChangeStatusObject");
    EXPECT_TRUE(mover->isScaling);
    // The picture changes together with isScaling, so both are checked after each tap.
    EXPECT_EQ(mover->myImageRefButton->sprite->texture, sticker_pictures::ScaleButton()->texture);
    Tap("ChangeStatusObject");
    EXPECT_FALSE(mover->isScaling);
    EXPECT_EQ(mover->myImageRefButton->sprite->texture, sticker_pictures::TurnButton()->texture);
}

TEST_F(StickerTest, TheMouseWheelScalesOnlyWhileEditing) {
    vexa::GameObject& s = Place();
    engine().input().FeedScroll({0, 1});
    Step();
    EXPECT_EQ(s.transform().localScale().x, 1.f);
    s.GetComponent<StickerController>()->OnStickerPlay();
    engine().input().FeedScroll({0, 1});
    Step();
    // One notch up multiplies by 1.02. Getting 1.02 and not 1.02 squared also shows that the notch
    // fed before editing was dropped, not saved up.
    EXPECT_NEAR(s.transform().localScale().x, 1.02f, 1e-5);
    engine().input().FeedScroll({0, -1});
    Step();
    // A notch down multiplies by 0.98, which does not undo a notch up: 1.02 * 0.98 = 0.9996.
    EXPECT_NEAR(s.transform().localScale().x, 1.02f * 0.98f, 1e-5);
}

TEST_F(StickerTest, TheDeleteButtonRemovesOnlyItsSticker) {
    vexa::GameObject& keep = Place("sol");
    PlaceEditing();
    keep.transform().SetPosition({200, 1500, 0});  // out of the way of the other's buttons
    Step();
    Tap("DeleteSticker");
    Step();
    EXPECT_EQ(CountNamed(kStickerCloneName), 1);
    // With one sticker left, the picture tells which one it is: the first placed must survive the
    // deletion of the second.
    EXPECT_EQ(layer_->transform().GetChild(0)->gameObject().GetComponent<vexa::Image>()->sprite->texture,
              sticker_pictures::Sticker("sol")->texture);
}

}  // namespace
}  // namespace pombo::nails
