/*
 * Presses and moves a simulated finger on a box with a drag component and checks where the box
 * ends up. The component works on top of a touch gesture that it adds to the object itself: the
 * gesture tracks the finger and reports the operations, the drag turns the movement into a
 * position. Turning off the drag therefore leaves the reports running.
 */
#include "engine/gesture/drag_gesture.h"

#include <gtest/gtest.h>

#include "engine/gesture/touch_gesture.h"
#include "tests/engine/gesture/gesture_test_support.h"

namespace vexa {
namespace {

using testing::GestureTest;
using testing::MessageCounter;

class DragGestureTest : public GestureTest {};

TEST_F(DragGestureTest, ObjectFollowsTheFingerKeepingTheGrabOffset) {
    GameObject& piece = MakeBox("Piece", Vec3(0, 0, 2));
    auto& drag = piece.AddComponent<DragGesture>();
    auto& counter = piece.AddComponent<MessageCounter>();
    ASSERT_NE(piece.GetComponent<TouchGesture>(), nullptr);  // brought its own
    Vec3 seenAtDrag{};
    piece.GetComponent<TouchGesture>()->onDrag = [&](TouchGesture&) { seenAtDrag = piece.transform().position(); };
    Step();
    // The grab is 0.3 and 0.2 off the centre. Moving the finger to (2.3, 1.2) must bring the box
    // to (2, 1), not under the finger, and leave its depth at 2.
    Press(ScreenOf({0.3f, 0.2f}));
    EXPECT_TRUE(drag.isDragging());
    MoveTo(ScreenOf({2.3f, 1.2f}));
    const Vec3 p = piece.transform().position();
    EXPECT_NEAR(p.x, 2.f, 1e-4f);
    EXPECT_NEAR(p.y, 1.f, 1e-4f);
    EXPECT_NEAR(p.z, 2.f, 1e-4f);
    EXPECT_NEAR(seenAtDrag.x, 2.f, 1e-4f);  // moved before the game hears the drag
    Release();
    EXPECT_FALSE(drag.isDragging());
    MoveTo(ScreenOf({-2.f, -2.f}));  // a finger not on it any more does nothing
    EXPECT_NEAR(piece.transform().position().x, 2.f, 1e-4f);
    EXPECT_EQ(counter.fingerDown, 1);
    EXPECT_EQ(counter.drag, 1);
    EXPECT_EQ(counter.up, 1);
}

TEST_F(DragGestureTest, LockedAxesAndBoundsConstrainTheMove) {
    struct ConstraintCase {
        const char* name;
        bool lockX, lockY, useBounds;
        Vec2 expected;
    };
    // Bounds of size 2 around the origin reach from -1 to 1, so a finger at (3, -2) leaves the box
    // at (1, -1). A locked axis keeps its starting value of 0.
    const ConstraintCase cases[] = {
        {"free", false, false, false, {3.f, -2.f}},
        {"x locked", true, false, false, {0.f, -2.f}},
        {"y locked", false, true, false, {3.f, 0.f}},
        {"inside bounds", false, false, true, {1.f, -1.f}},
        {"y locked inside bounds", false, true, true, {1.f, 0.f}},
    };
    for (const ConstraintCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The box of the case before sits where it was dropped and could take the next press, so
        // it is removed first.
        ClearAllButCamera();
        GameObject& piece = MakeBox("Piece", Vec3(0, 0, 0));
        auto& drag = piece.AddComponent<DragGesture>();
        drag.lockX = c.lockX;
        drag.lockY = c.lockY;
        drag.useBounds = c.useBounds;
        drag.bounds = Bounds(Vec3(0, 0, 0), Vec3(2, 2, 2));
        Step();
        Press(ScreenOf({0, 0}));
        MoveTo(ScreenOf({3.f, -2.f}));
        Release();
        EXPECT_NEAR(piece.transform().position().x, c.expected.x, 1e-4f);
        EXPECT_NEAR(piece.transform().position().y, c.expected.y, 1e-4f);
    }
}

TEST_F(DragGestureTest, DisabledDragLeavesTheObjectWhileTheGestureStillReports) {
    GameObject& piece = MakeBox("Piece", Vec3(0, 0, 0));
    auto& drag = piece.AddComponent<DragGesture>();
    auto& counter = piece.AddComponent<MessageCounter>();
    Step();
    // Disabled after a step, so the component has already been running beside the gesture when it
    // is switched off.
    drag.SetEnabled(false);
    Press(ScreenOf({0, 0}));
    MoveTo(ScreenOf({1, 1}));
    Release();
    EXPECT_EQ(piece.transform().position(), Vec3(0, 0, 0));
    EXPECT_EQ(counter.drag, 1);
}

}  // namespace
}  // namespace vexa
