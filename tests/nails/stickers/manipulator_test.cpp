/*
 * Feeds fingers, a pointer and a wheel to the components that drag, turn and scale an interface
 * element, and to the one that moves a world object. Input is queued first and takes effect on the
 * next engine step, so each gesture is a feed followed by a step. The touch and mouse fixtures
 * share one scene and set their own speeds and bounds, from which the expected numbers in the case
 * tables follow. The mouse component is driven by finger 0 as well.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/camera.h"
#include "nails/stickers/mouse_drag_rotate_scale_control_ui.h"
#include "nails/stickers/swipe.h"
#include "nails/stickers/touch_drag_rotate_scale_control_ui.h"
#include "tests/support/case_names.h"
#include "tests/support/scene_test.h"
#include "ui/kit/scene_kit.h"

namespace pombo::nails {
namespace {

using vexa::Vec2;
using vexa::Vec3;

// A 300 x 300 element in the middle of the screen, over a plain backdrop (an interface element too).
class ManipulatorTest : public testing::SceneTest {
protected:
    // On the 1080 by 1920 screen the element covers x 390 to 690 and y 810 to 1110, and the
    // backdrop x 340 to 740 and y 1410 to 1710. The presses at (60, 60) and (100, 100) therefore
    // hit neither.
    void SetUp() override {
        engine().CreateEmptyScene("Manipulators");
        vexa::GameObject& canvas = kit::Canvas("Canvas");
        backdrop_ = &kit::Panel(canvas.transform(), "Backdrop", kit::Place::Centered({0, 600}, {400, 300}), vexa::Color::White());
        element_ = &kit::Panel(canvas.transform(), "Element", kit::Place::Centered({0, 0}, {300, 300}), vexa::Color(1, 0, 0, 1));
        Step();
    }
    // Brings the angle into the signed range, so that a turn back by 12, read as 348, compares as
    // -12.
    float TurnZ() const {
        float z = element_->transform().localEulerAngles().z;
        return z > 180.f ? z - 360.f : z;
    }
    float ScaleX() const { return element_->transform().localScale().x; }

    vexa::GameObject* backdrop_ = nullptr;
    vexa::GameObject* element_ = nullptr;
};

class TouchManipulatorTest : public ManipulatorTest {
protected:
    void SetUp() override {
        ManipulatorTest::SetUp();
        // These values are what the case tables are worked out from: a swipe of 6 pixels turns by
        // 12 degrees, and a spread of 50 pixels adds 0.5 to the scale.
        touch_ = &element_->AddComponent<Touch_drag_rotate_scale_control_ui>();
        touch_->is_dragable = true;
        touch_->long_touch_drag_time = 0.5f;
        touch_->is_rotation = true;
        touch_->rotation_speed = 2.f;
        touch_->is_scale = true;
        touch_->scale_speed = 0.01f;
        touch_->min_scale = 0.5f;
        touch_->max_scale = 2.f;
    }
    Touch_drag_rotate_scale_control_ui* touch_ = nullptr;
};

struct RestCase {
    const char* name;
    double restSeconds;
    bool drags;
};

class TouchLongPress : public TouchManipulatorTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(TouchLongPress, ARestOverAnElementStartsADragAtTheSetTime) {
    engine().input().FeedTouchDown(0, {540, 960});
    // A step of no length lets the component see the finger without using up any of the rest. The
    // clock is then moved by exactly the case's time, which is what makes 0.499 and 0.500 tell
    // apart.
    Step(1, 0.0);
    clock().Advance(GetParam().restSeconds);
    engine().Step();
    EXPECT_EQ(touch_->is_dragging, GetParam().drags);
    // Starting a drag shrinks the element to 0.9 as a sign that it has been picked up.
    EXPECT_NEAR(ScaleX(), GetParam().drags ? 0.9f : 1.f, 1e-5);
    if (!GetParam().drags) return;
    engine().input().FeedTouchMove(0, {600, 700});
    Step();
    // The element's position becomes the finger's own; the place where it was gripped is not kept
    // as an offset.
    EXPECT_EQ(element_->transform().position(), Vec3(600, 700, 0));
    engine().input().FeedTouchUp(0);
    Step();
    EXPECT_FALSE(touch_->is_dragging);
    // The release multiplies by 1.112, so the scale ends at 1.0008 and not at exactly 1.
    EXPECT_NEAR(ScaleX(), 0.9f * 1.112f, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Rests, TouchLongPress,
                         ::testing::Values(RestCase{"Rest499msDoesNotDrag", 0.499, false},
                                           RestCase{"Rest500msDrags", 0.500, true},
                                           RestCase{"Rest800msDrags", 0.800, true}),
                         vexa::testing::ByName{});

// A full second is twice the set time, so only the missing element can be what keeps the drag from
// starting.
TEST_F(TouchManipulatorTest, ARestOffEveryElementNeverStartsTheTimer) {
    engine().input().FeedTouchDown(0, {60, 60});  // bare screen, no element there
    Step();
    StepSeconds(1.0);
    EXPECT_FALSE(touch_->is_long_touch_timing);
    EXPECT_FALSE(touch_->is_dragging);
}

struct SwipeCase {
    const char* name;
    Vec2 move;
    float turn;
};

class TouchSwipe : public TouchManipulatorTest, public ::testing::WithParamInterface<SwipeCase> {};

// The larger part of the movement, with its sign, is multiplied by the speed of 2: (2, -6) gives
// -12 and (-8, 7) gives -16. Exactly five pixels is not enough. The swipe is made on bare screen,
// so a turn does not need the finger on the element.
TEST_P(TouchSwipe, AOneFingerSwipeTurnsPastFivePixels) {
    touch_->is_dragable = false;
    engine().input().FeedTouchDown(0, {100, 100});
    Step();
    engine().input().FeedTouchMove(0, Vec2(100, 100) + GetParam().move);
    Step();
    EXPECT_NEAR(TurnZ(), GetParam().turn, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Swipes, TouchSwipe,
                         ::testing::Values(SwipeCase{"FivePixelsDoesNotTurn", {5, 0}, 0.f},
                                           SwipeCase{"SixPixelsAcrossTurns", {6, 1}, 12.f},
                                           SwipeCase{"SixPixelsDownTurnsBack", {2, -6}, -12.f},
                                           SwipeCase{"TheLargerPartCounts", {-8, 7}, -16.f}),
                         vexa::testing::ByName{});

struct PinchCase {
    const char* name;
    float spread;  // pixels the fingers move apart (negative: together)
    float scale;
};

class TouchPinch : public TouchManipulatorTest, public ::testing::WithParamInterface<PinchCase> {};

// The fingers start 200 pixels apart, and each pixel of change counts 0.01: 50 apart gives 1.5 and
// 40 together gives 0.6. A step that would land on a bound, 2.0 or 0.5, is refused whole, so the
// scale stays at 1 and is not clamped.
TEST_P(TouchPinch, TwoFingersScaleWithinTheOpenBounds) {
    engine().input().FeedTouchDown(0, {440, 960});
    Step();
    engine().input().FeedTouchDown(1, {640, 960});
    Step();  // the second finger's first frame only remembers the pair
    // Each finger moves half the spread in opposite directions, which changes the distance by the
    // full amount and keeps the middle in place.
    const float half = GetParam().spread / 2;
    engine().input().FeedTouchMove(0, {440 - half, 960});
    engine().input().FeedTouchMove(1, {640 + half, 960});
    Step();
    EXPECT_NEAR(ScaleX(), GetParam().scale, 1e-4);
    EXPECT_NEAR(element_->transform().localScale().z, GetParam().scale, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Pinches, TouchPinch,
                         ::testing::Values(PinchCase{"ApartBy50", 50, 1.5f}, PinchCase{"TogetherBy40", -40, 0.6f},
                                           PinchCase{"ToTheUpperBoundIsRefused", 100, 1.f},
                                           PinchCase{"ToTheLowerBoundIsRefused", -50, 1.f}),
                         vexa::testing::ByName{});

class MouseManipulatorTest : public ManipulatorTest {
protected:
    void SetUp() override {
        ManipulatorTest::SetUp();
        mouse_ = &element_->AddComponent<Mouse_drag_rotate_scale_control_ui>();
        mouse_->is_rotation = true;
        mouse_->rotation_speed = 0.5f;
        mouse_->min_scale = 0.5f;
        mouse_->max_scale = 1.5f;
    }
    Mouse_drag_rotate_scale_control_ui* mouse_ = nullptr;
};

// The press lands on the backdrop, yet it is the element that moves: a press over any interface
// element starts the drag, and without the rest that touch needs.
TEST_F(MouseManipulatorTest, APressOverAnElementDragsItToThePointer) {
    mouse_->is_dragable = true;
    engine().input().FeedTouchDown(0, {540, 1560});  // the backdrop
    Step();
    EXPECT_TRUE(mouse_->is_dragging);
    engine().input().FeedTouchMove(0, {700, 400});
    Step();
    EXPECT_EQ(element_->transform().position(), Vec3(700, 400, 0));
    engine().input().FeedTouchUp(0);
    Step();
    EXPECT_FALSE(mouse_->is_dragging);
    EXPECT_FALSE(mouse_->is_mouse_down);
    // Turning is enabled in this fixture, so this shows that a movement used for a drag is not
    // used for a turn as well.
    EXPECT_EQ(TurnZ(), 0.f);
}

struct MouseTurnCase {
    const char* name;
    Vec2 move;
    float turn;
};

class MouseTurn : public MouseManipulatorTest, public ::testing::WithParamInterface<MouseTurnCase> {};

// The same rule as for a swipe, at a speed of 0.5: 20 across gives 10 degrees, 20 down gives -10,
// and 5 pixels give none.
TEST_P(MouseTurn, AHeldPointerTurnsByItsMovement) {
    engine().input().FeedTouchDown(0, {60, 60});
    Step();
    engine().input().FeedTouchMove(0, Vec2(60, 60) + GetParam().move);
    Step();
    EXPECT_NEAR(TurnZ(), GetParam().turn, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Turns, MouseTurn,
                         ::testing::Values(MouseTurnCase{"FivePixelsDoesNotTurn", {5, 0}, 0.f},
                                           MouseTurnCase{"TwentyAcross", {20, 4}, 10.f},
                                           MouseTurnCase{"TwentyDown", {4, -20}, -10.f}),
                         vexa::testing::ByName{});

struct WheelCase {
    const char* name;
    float startScale;
    float wheel;
    float scale;
};

class MouseWheel : public MouseManipulatorTest, public ::testing::WithParamInterface<WheelCase> {};

// One notch takes a scale of 1 to 1.02 or 0.98. At 1.5 or 0.5 a further notch outwards would leave
// the bounds, so the scale stays as it is.
TEST_P(MouseWheel, TheWheelScalesByTwoPercentInsideTheBounds) {
    element_->transform().SetLocalScale(Vec3(GetParam().startScale));
    engine().input().FeedScroll({0, GetParam().wheel});
    Step();
    EXPECT_NEAR(ScaleX(), GetParam().scale, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Wheel, MouseWheel,
                         ::testing::Values(WheelCase{"Up", 1.f, 1.f, 1.02f}, WheelCase{"Down", 1.f, -1.f, 0.98f},
                                           WheelCase{"UpAtTheTop", 1.5f, 1.f, 1.5f},
                                           WheelCase{"DownAtTheBottom", 0.5f, -1.f, 0.5f}),
                         vexa::testing::ByName{});

TEST_F(ManipulatorTest, SwipeKeepsAWorldObjectUnderTheFinger) {
    vexa::GameObject& camera = vexa::GameObject::Create("Main Camera");
    // The tag is what makes Camera::main() find this camera, which the check at the end relies on.
    camera.SetTag("MainCamera");
    camera.AddComponent<vexa::Camera>();
    camera.transform().SetPosition({0, 0, -10});
    vexa::GameObject& ball = vexa::GameObject::Create("Ball");
    ball.transform().SetPosition({0, 0, 0});
    ball.AddComponent<swipe>();
    Step();
    // The middle of the screen is where the origin appears to a camera placed straight in front of
    // it, so the finger goes down right on the ball.
    engine().input().FeedTouchDown(0, {540, 960});
    Step();
    EXPECT_EQ(ball.transform().position(), Vec3(0, 0, 0));  // a finger that does not move leaves it
    engine().input().FeedTouchMove(0, {800, 1300});
    Step();
    const Vec3 at = ball.transform().position();
    EXPECT_NEAR(at.z, 0.f, 1e-4);
    // Projecting the new position back to the screen must give the finger's pixel again. With z
    // still at 0, this shows that the ball moved within its own plane, at an unchanged depth from
    // the camera.
    const Vec3 onScreen = vexa::Camera::main()->WorldToScreenPoint(at);
    EXPECT_NEAR(onScreen.x, 800, 0.05);
    EXPECT_NEAR(onScreen.y, 1300, 0.05);
}

}  // namespace
}  // namespace pombo::nails
