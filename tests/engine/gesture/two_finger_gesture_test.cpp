/*
 * Drives pinch and twist gestures with simulated touches and checks the scale and angle they
 * report or write to a transform. The fixture's helpers feed both fingers first and then run one
 * engine step, so a gesture sees a pair of moves as a single change. Expected values come from the
 * line between the fingers: its length ratio gives the scale, its direction the angle. Touches
 * must be put down before they are moved, and lifted before a new pair is tried.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/gesture/pinch_gesture.h"
#include "engine/gesture/twist_gesture.h"
#include "tests/engine/gesture/gesture_test_support.h"

namespace vexa {
namespace {

using testing::GestureTest;

class PinchGestureTest : public GestureTest {
protected:
    // Both moves go in before the single Step; a step between them would split one change into two
    // deltas.
    void PlaceFingers(Vec2 a, Vec2 b) {
        engine().input().FeedTouchMove(0, a);
        engine().input().FeedTouchMove(1, b);
        Step();
    }
    void PutDown(Vec2 a, Vec2 b) {
        engine().input().FeedTouchDown(0, a);
        engine().input().FeedTouchDown(1, b);
        Step();
    }
    void LiftBoth() {
        engine().input().FeedTouchUp(0);
        engine().input().FeedTouchUp(1);
        Step();
    }
    static constexpr Vec2 kCentre{540, 960};
};

TEST_F(PinchGestureTest, ScaleFollowsTheDistanceBetweenTwoFingers) {
    GameObject& photo = GameObject::Create("Photo");
    auto& pinch = photo.AddComponent<PinchGesture>();
    std::vector<float> deltas;
    int ends = 0;
    pinch.onPinch = [&](PinchGesture&, float d) { deltas.push_back(d); };
    pinch.onPinchEnd = [&](PinchGesture&) { ++ends; };
    Step();
    Press(kCentre - Vec2(100, 0), 0);  // one finger alone is no pinch
    EXPECT_FALSE(pinch.isPinching());
    Press(kCentre + Vec2(100, 0), 1);
    EXPECT_TRUE(pinch.isPinching());
    EXPECT_FLOAT_EQ(pinch.scale(), 1.f);
    // The gap grows from 200 to 400, so this step's factor is 400 / 200 = 2.
    PlaceFingers(kCentre - Vec2(200, 0), kCentre + Vec2(200, 0));
    EXPECT_NEAR(pinch.scaleDelta(), 2.f, 1e-5f);
    // The delta compares with the previous step, 300 / 400 = 0.75, while the scale compares with
    // the start, 300 / 200 = 1.5.
    PlaceFingers(kCentre - Vec2(150, 0), kCentre + Vec2(150, 0));
    EXPECT_NEAR(pinch.scaleDelta(), 0.75f, 1e-5f);
    EXPECT_NEAR(pinch.scale(), 1.5f, 1e-5f);
    Step();  // still: no pinch step
    EXPECT_FLOAT_EQ(pinch.scaleDelta(), 1.f);
    ASSERT_EQ(deltas.size(), 2u);
    Release(1);
    EXPECT_FALSE(pinch.isPinching());
    EXPECT_EQ(ends, 1);
    // The pinch ended with the first lift, so lifting the remaining finger must not raise the end
    // callback again.
    Release(0);
    EXPECT_EQ(ends, 1);
}

TEST_F(PinchGestureTest, AppliedScaleStaysWithinItsLimits) {
    GameObject& photo = GameObject::Create("Photo");
    photo.transform().SetLocalScale(Vec3(1, 1, 1));
    auto& pinch = photo.AddComponent<PinchGesture>();
    pinch.applyToTransform = true;
    pinch.maxScale = 3.f;
    Step();
    PutDown(kCentre - Vec2(50, 0), kCentre + Vec2(50, 0));
    PlaceFingers(kCentre - Vec2(100, 0), kCentre + Vec2(100, 0));
    EXPECT_NEAR(photo.transform().localScale().x, 2.f, 1e-5f);
    // The gap is now 800 against 100 at the start, a factor of 8, which maxScale cuts to 3 on z as
    // well as x.
    PlaceFingers(kCentre - Vec2(400, 0), kCentre + Vec2(400, 0));
    EXPECT_NEAR(photo.transform().localScale().x, 3.f, 1e-5f);
    EXPECT_NEAR(photo.transform().localScale().z, 3.f, 1e-5f);
    LiftBoth();
}

TEST_F(PinchGestureTest, FingerLandingOnAScreenElementIsNotPaired) {
    GameObject& canvas = MakeCanvas();
    MakeImage("Toolbar", canvas, {0, -800}, {1080, 300});
    GameObject& photo = GameObject::Create("Photo");
    auto& pinch = photo.AddComponent<PinchGesture>();
    Step();
    PutDown(kCentre, ScreenPoint({0, -800}));
    EXPECT_FALSE(pinch.isPinching());
    LiftBoth();
    // Set while no finger is down, so the same two landing points are judged afresh under the new
    // setting.
    pinch.ignoreUi = true;
    PutDown(kCentre, ScreenPoint({0, -800}));
    EXPECT_TRUE(pinch.isPinching());
    LiftBoth();
}

class PinchTwistGestureTest : public PinchGestureTest {};

TEST_F(PinchTwistGestureTest, AngleFollowsTheTurnOfTheLineBetweenFingers) {
    GameObject& dial = GameObject::Create("Dial");
    auto& twist = dial.AddComponent<TwistGesture>();
    twist.applyToTransform = true;
    float heard = 0;
    twist.onTwist = [&](TwistGesture&, float d) { heard += d; };
    Step();
    PutDown(kCentre - Vec2(100, 0), kCentre + Vec2(100, 0));
    // A quarter turn counter-clockwise on screen, in two steps.
    PlaceFingers(kCentre - Vec2(70.7107f, 70.7107f), kCentre + Vec2(70.7107f, 70.7107f));
    EXPECT_NEAR(twist.angleDelta(), 45.f, 1e-2f);
    // The line from finger 0 to finger 1 goes from (141, 141) to (0, 200), another 45 degrees;
    // angle() and the summed callbacks both reach 90.
    PlaceFingers(kCentre - Vec2(0, 100), kCentre + Vec2(0, 100));
    EXPECT_NEAR(twist.angle(), 90.f, 1e-2f);
    EXPECT_NEAR(heard, 90.f, 1e-2f);
    // Turned the same way on screen: its right side now points up.
    const Vec3 right = dial.transform().right();
    EXPECT_NEAR(right.y, 1.f, 1e-3f);
    // Across the half-turn line the step stays small rather than jumping by 360.
    PlaceFingers(kCentre + Vec2(100, -1), kCentre - Vec2(100, -1));
    // Finger 0 to finger 1 is now (-200, 2), which lies at 180 - 0.573 = 179.427 degrees, 89.427
    // past the previous 90.
    EXPECT_NEAR(twist.angleDelta(), 90.f - 0.573f, 0.05f);
    LiftBoth();
    EXPECT_FALSE(twist.isTwisting());
}

}  // namespace
}  // namespace vexa
