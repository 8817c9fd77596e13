/*
 * Drives simulated fingers over objects with a touch gesture and counts what each object is told.
 * A gesture reports a press, a move and a release in two ways, as named operations sent to the
 * components of its object and as callbacks, and the tests count the two separately. They cover
 * which presses take hold, which finger is followed, the positions reported, and holds that end
 * early through deactivation or destruction. Presses, moves and releases come from the shared
 * fixture, whose scale is 192 pixels per unit.
 */
#include "engine/gesture/touch_gesture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "tests/engine/gesture/gesture_test_support.h"

namespace vexa {
namespace {

using testing::GestureTest;
using testing::MessageCounter;

class TouchGestureTest : public GestureTest {
protected:
    struct Calls {
        int down = 0, drag = 0, up = 0;
    };
    struct Grabbable {
        GameObject* object;
        TouchGesture* gesture;
        MessageCounter* counter;
        std::shared_ptr<Calls> calls;  // shared: the callbacks may outlive the test body
    };
    // Wires both routes to separate counters, so a test can tell a lost operation from a lost
    // callback. The raw pointers stay valid only as long as the object lives.
    static Grabbable MakeGrabbable(const std::string& name, Vec3 position) {
        Grabbable g{&MakeBox(name, position), nullptr, nullptr, std::make_shared<Calls>()};
        g.gesture = &g.object->AddComponent<TouchGesture>();
        g.counter = &g.object->AddComponent<MessageCounter>();
        g.gesture->onFingerDown = [calls = g.calls](TouchGesture&) { ++calls->down; };
        g.gesture->onDrag = [calls = g.calls](TouchGesture&) { ++calls->drag; };
        g.gesture->onUp = [calls = g.calls](TouchGesture&) { ++calls->up; };
        return g;
    }
};

TEST_F(TouchGestureTest, PressMovesAndReleaseSendEachOperationExactly) {
    Grabbable g = MakeGrabbable("Piece", Vec3(1, 1, 0));
    Step();
    Press(ScreenOf({1, 1}));
    EXPECT_TRUE(g.gesture->isHeld());
    EXPECT_EQ(g.counter->fingerDown, 1);
    EXPECT_EQ(g.counter->drag, 0);
    // The finger goes to x = 1.25, 1.5 and 1.75. The box around x = 1 ends at 1.5, so the last
    // move shows that a hold continues after the finger has left the collider.
    for (int i = 1; i <= 3; ++i) MoveTo(ScreenOf({1.f + 0.25f * i, 1.f}));
    Step(2);  // held still: no drag steps
    EXPECT_EQ(g.counter->drag, 3);
    EXPECT_EQ(g.counter->up, 0);
    Release();
    EXPECT_FALSE(g.gesture->isHeld());
    EXPECT_EQ(g.counter->fingerDown, 1);
    EXPECT_EQ(g.counter->drag, 3);
    EXPECT_EQ(g.counter->up, 1);
    EXPECT_EQ(g.calls->down, 1);
    EXPECT_EQ(g.calls->drag, 3);
    EXPECT_EQ(g.calls->up, 1);
    EXPECT_FALSE(Log::Contains("has no operation", LogLevel::Warning));
}

TEST_F(TouchGestureTest, PressesThatGrabAndPressesThatDoNot) {
    struct PressCase {
        const char* name;
        Vec2 pressWorld;
        // Changes the scene or the gesture after the piece exists; null means the plain setup.
        std::function<void(GestureTest&, TouchGesture&)> arrange;
        int expectedDowns;
    };
    const auto imageOver = [](GestureTest& t, TouchGesture&) {
        GameObject& canvas = t.MakeCanvas();
        GestureTest::MakeImage("Panel", canvas, {0, 0}, {600, 600});
    };
    // The handle at y = 2 lies outside the piece's own box, which ends at 0.5, so just the child's
    // collider can catch that press. The cover at z = -1 is nearer to the camera at z = -10 than
    // the piece at 0. The mask ~1 has every bit but bit 0 set, which leaves out the layer of the
    // new piece.
    const PressCase cases[] = {
        {"on the collider", {0.2f, -0.3f}, nullptr, 1},
        {"beside the collider", {1.5f, 0.f}, nullptr, 0},
        {"screen element over it", {0.f, 0.f}, imageOver, 0},
        {"screen element over it, ignoring the screen",
         {0.f, 0.f},
         [&](GestureTest& t, TouchGesture& g) {
             imageOver(t, g);
             g.ignoreUi = true;
         },
         1},
        {"a child's collider", {0.f, 2.f},
         [](GestureTest&, TouchGesture& g) { GestureTest::MakeBox("Handle", Vec3(0, 2, 0)).transform().SetParent(&g.transform()); },
         1},
        {"another collider in front, any may take it", {0.f, 0.f},
         [](GestureTest&, TouchGesture&) { GestureTest::MakeBox("Cover", Vec3(0, 0, -1)); }, 1},
        {"another collider in front, only the topmost", {0.f, 0.f},
         [](GestureTest&, TouchGesture& g) {
             // The same cover as in the row before; the flag alone turns the expected press from 1
             // to 0.
             GestureTest::MakeBox("Cover", Vec3(0, 0, -1));
             g.onlyTopmost = true;
         },
         0},
        {"layer left out of the mask", {0.f, 0.f}, [](GestureTest&, TouchGesture& g) { g.layerMask = ~1; }, 0},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Leftover canvases and covers would block the presses of the next case.
        ClearAllButCamera();
        Step();
        Grabbable g = MakeGrabbable("Piece", Vec3(0, 0, 0));
        if (c.arrange) c.arrange(*this, *g.gesture);
        Step();
        Press(ScreenOf(c.pressWorld));
        MoveTo(ScreenOf(c.pressWorld + Vec2(0.1f, 0.f)));
        Release();
        // The full press, move and release runs in each row, so a press that does not grab must
        // also produce no drag and no release.
        EXPECT_EQ(g.counter->fingerDown, c.expectedDowns);
        EXPECT_EQ(g.counter->drag, c.expectedDowns);
        EXPECT_EQ(g.counter->up, c.expectedDowns);
        EXPECT_EQ(g.calls->down, c.expectedDowns);
    }
}

TEST_F(TouchGestureTest, OnlyTheFirstFingerOnItDrivesIt) {
    Grabbable g = MakeGrabbable("Piece", Vec3(0, 0, 0));
    Step();
    Press(ScreenOf({0, 0}), 0);
    // The second finger also lands on the box, yet neither its press, its move nor its release may
    // reach the object while finger 0 holds it.
    Press(ScreenOf({0.1f, 0.1f}), 1);
    MoveTo(ScreenOf({0.3f, 0.3f}), 1);
    EXPECT_EQ(g.gesture->fingerId(), 0);
    EXPECT_EQ(g.counter->fingerDown, 1);
    EXPECT_EQ(g.counter->drag, 0);
    Release(1);
    EXPECT_TRUE(g.gesture->isHeld());
    EXPECT_EQ(g.counter->up, 0);
    MoveTo(ScreenOf({-0.5f, 0}), 0);
    EXPECT_EQ(g.counter->drag, 1);
    EXPECT_NEAR(g.gesture->fingerWorldPosition().x, -0.5f, 1e-3f);
    Release(0);
    EXPECT_EQ(g.counter->up, 1);
}

TEST_F(TouchGestureTest, ReportsFingerPositionsAndDeltas) {
    Grabbable g = MakeGrabbable("Piece", Vec3(0, 0, 3));
    Step();
    Press(ScreenOf({0.25f, 0}));
    MoveTo(ScreenOf({1.25f, 0.5f}));
    const TouchGesture& t = *g.gesture;
    // 1.25 units are 240 pixels, so the finger is at 540 + 240 = 780. The move of (1, 0.5) units
    // gives a delta of (192, 96) pixels.
    EXPECT_NEAR(t.screenPosition().x, 540.f + 1.25f * kPixelsPerUnit, 1e-3f);
    EXPECT_NEAR(t.screenDelta().x, kPixelsPerUnit, 1e-3f);
    EXPECT_NEAR(t.screenDelta().y, 0.5f * kPixelsPerUnit, 1e-3f);
    const Vec3 world = t.fingerWorldPosition();
    EXPECT_NEAR(world.x, 1.25f, 1e-4f);
    EXPECT_NEAR(world.y, 0.5f, 1e-4f);
    EXPECT_NEAR(world.z, 3.f, 1e-4f);  // at the object's depth
    EXPECT_NEAR(t.worldDelta().x, 1.f, 1e-4f);
    // The press position stays at the start of the hold and does not follow the finger.
    EXPECT_NEAR(t.pressWorldPosition().x, 0.25f, 1e-4f);
    Step();
    EXPECT_EQ(t.screenDelta(), Vec2(0.f));  // no movement this frame
}

TEST_F(TouchGestureTest, PerspectiveCameraFindsTheColliderAndTheFingerAtItsDepth) {
    camera().orthographic = false;
    camera().fieldOfView = 60.f;
    Grabbable g = MakeGrabbable("Piece", Vec3(1, 1, 0));
    Step();
    // Projects a point inside the box, which spans 0.5 to 1.5 on both axes, to the screen. The
    // gesture has to undo that projection at the object's depth and arrive at the same point.
    const Vec2 at = Vec2(camera().WorldToScreenPoint(Vec3(1.2f, 0.9f, 0)));
    Press(at);
    ASSERT_TRUE(g.gesture->isHeld());
    const Vec3 world = g.gesture->fingerWorldPosition();
    EXPECT_NEAR(world.x, 1.2f, 1e-3f);
    EXPECT_NEAR(world.y, 0.9f, 1e-3f);
    EXPECT_NEAR(world.z, 0.f, 1e-3f);
}

TEST_F(TouchGestureTest, RayCastHookGrabsObjectsOfTheThreeDimensionalWorld) {
    GameObject& ball = GameObject::Create("Ball");
    auto& gesture = ball.AddComponent<TouchGesture>();
    auto& counter = ball.AddComponent<MessageCounter>();
    // Turns this gesture from the 2D colliders to the installed ray cast; the ball has no collider
    // at all.
    gesture.use2D = false;
    Ray seen;
    // A ball of radius 0.5 at the origin.
    TouchGesture::SetRaycast3D([&](const Ray& ray) -> GameObject* {
        seen = ray;
        // The point of the ray nearest to the origin, for a direction of length 1. A press at x =
        // 2 passes 2 units from the centre and misses; one at x = 0.1 passes within 0.5 and hits.
        const Vec3 closest = ray.GetPoint(glm::dot(-ray.origin, ray.direction));
        return glm::length(closest) <= 0.5f ? &ball : nullptr;
    });
    Step();
    Press(ScreenOf({2, 0}));
    Release();
    EXPECT_EQ(counter.fingerDown, 0);
    Press(ScreenOf({0.1f, 0}));
    EXPECT_EQ(counter.fingerDown, 1);
    EXPECT_NEAR(seen.direction.z, 1.f, 1e-4f);  // the camera's ray through the finger
    Release();
    EXPECT_EQ(counter.up, 1);
    // The hook is static and captures locals of this test by reference, so it has to be removed
    // before they go out of scope.
    TouchGesture::SetRaycast3D(nullptr);
    EXPECT_FALSE(TouchGesture::hasRaycast3D());
}

TEST_F(TouchGestureTest, OperationNamesAreChosenPerComponent) {
    Grabbable g = MakeGrabbable("Piece", Vec3(0, 0, 0));
    int grabs = 0;
    // Adds an operation under another name to the same counter, so the default FingerDown can be
    // seen to stay at 0.
    g.counter->BindMessage("Grab", [&] { ++grabs; });
    g.gesture->fingerDownMessage = "Grab";
    g.gesture->dragMessage = "";  // sends nothing
    Step();
    Press(ScreenOf({0, 0}));
    MoveTo(ScreenOf({0.2f, 0}));
    Release();
    EXPECT_EQ(grabs, 1);
    EXPECT_EQ(g.counter->fingerDown, 0);
    EXPECT_EQ(g.counter->drag, 0);
    EXPECT_EQ(g.calls->drag, 1);  // the callback still runs
    EXPECT_EQ(g.counter->up, 1);
}

TEST_F(TouchGestureTest, MissingOperationsWarnOnlyWhenAReceiverIsRequired) {
    for (bool require : {false, true}) {
        // Otherwise a warning from an earlier pass could answer for this one.
        Log::Clear();
        GameObject& piece = MakeBox(require ? "Strict" : "Quiet", Vec3(0, 0, 0));
        // No component here handles FingerDown, so whether a warning appears depends on
        // requireReceiver alone.
        piece.AddComponent<TouchGesture>().requireReceiver = require;
        Step();
        Press(ScreenOf({0, 0}));
        Release();
        EXPECT_EQ(Log::Contains("has no operation FingerDown", LogLevel::Warning), require);
        // Removed so that the next piece is the only one at the origin.
        DestroyImmediate(&piece);
    }
}

TEST_F(TouchGestureTest, DeactivationWhileHeldEndsTheHold) {
    Grabbable g = MakeGrabbable("Piece", Vec3(0, 0, 0));
    Step();
    Press(ScreenOf({0, 0}));
    g.object->SetActive(false);
    EXPECT_FALSE(g.gesture->isHeld());
    // Deactivation reports the release at once, without a step. The later lift of the finger must
    // not report it a second time, so the count is still 1 at the end.
    EXPECT_EQ(g.calls->up, 1);
    Release();
    g.object->SetActive(true);
    Step();
    EXPECT_EQ(g.calls->up, 1);
    EXPECT_EQ(g.counter->drag, 0);
}

TEST_F(TouchGestureTest, DestroyingTheObjectFromItsOwnOperationIsSafe) {
    Grabbable g = MakeGrabbable("Piece", Vec3(0, 0, 0));
    GameObject* object = g.object;
    // Captures the pointer by value, so the lambda needs nothing from the test body. The object,
    // and with it this counter, is destroyed while its own operation is being sent.
    g.counter->BindMessage("FingerDown", [object] { DestroyImmediate(object); });
    Step();
    Press(ScreenOf({0, 0}));
    // The gesture and counter pointers in g are dangling by now, so the finger goes on moving and
    // lifting, and the result is read through a lookup by name.
    MoveTo(ScreenOf({0.3f, 0}));
    Release();
    EXPECT_EQ(GameObject::Find("Piece"), nullptr);
}

}  // namespace
}  // namespace vexa
