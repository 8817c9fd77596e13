/*
 * Drops balls on boxes, or moves bodies through triggers, and checks which contact calls both
 * sides receive, in what order and with what data. A test builds its scene with the fixture's
 * helpers, adds a ContactRecorder to whatever should be heard, runs fixed steps and compares the
 * recorded kinds with an exact list. The recorder's hook lets a test destroy or switch off objects
 * from inside a contact call. Recorders have to be in place before the contact begins.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "tests/engine/physics2d/physics2d_test_support.h"

namespace vexa::testing {
namespace {

using Kinds = std::vector<std::string>;

// Keeps the body's velocity as it was before each physics step.
class VelocityProbe : public Component {
public:
    Vec2 beforeStep{0, 0};
    void FixedUpdate() override { beforeStep = GetComponent<Rigidbody2D>()->velocity(); }
};

// The ball touches the box from about y = 0.45 to -0.45 (0.25 half height plus 0.2 radius) at
// roughly 7 m/s, or 0.14 m a step, so the overlap lasts several steps and the goal hears stays
// between enter and exit.
TEST_F(Physics2DTest, TriggerReportsEnterAndExitOnceWithTheOthersTag) {
    GameObject& goal = StaticBox("Goal", Vec2(0, 0), Vec2(4, 0.5f));
    goal.SetTag("Finish");
    goal.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    auto& goalLog = goal.AddComponent<ContactRecorder>();
    goalLog.recordStays = true;
    GameObject& drop = Ball("Drop", Vec2(0, 3), 0.2f);
    drop.SetTag("Drop");
    auto& dropLog = drop.AddComponent<ContactRecorder>();
    StepSeconds(2, kStep);
    ASSERT_LT(Pos(drop).y, -2.f);  // fell through
    EXPECT_EQ(dropLog.Kinds(), (Kinds{"TriggerEnter", "TriggerExit"}));
    for (const auto& e : dropLog.events) EXPECT_EQ(e.otherTag, "Finish");
    ASSERT_GE(goalLog.events.size(), 3u);
    EXPECT_EQ(goalLog.events.front().kind, "TriggerEnter");
    EXPECT_EQ(goalLog.events.back().kind, "TriggerExit");
    EXPECT_EQ(goalLog.Count("TriggerEnter"), 1);
    EXPECT_EQ(goalLog.Count("TriggerExit"), 1);
    EXPECT_GE(goalLog.Count("TriggerStay"), 1);
    for (const auto& e : goalLog.events) {
        EXPECT_EQ(e.otherTag, "Drop");
        EXPECT_TRUE(e.otherHasBody);
    }
    EXPECT_EQ(physics->contactPairCount(), 0u);
}

TEST_F(Physics2DTest, CollisionEnterGivesRelativeVelocityAndContacts) {
    GameObject& floor = Floor();
    auto& floorLog = floor.AddComponent<ContactRecorder>();
    GameObject& ball = Ball("Ball", Vec2(0.3f, 3));
    auto& probe = ball.AddComponent<VelocityProbe>();
    auto& ballLog = ball.AddComponent<ContactRecorder>();
    Vec2 speedBeforeImpact{0, 0};
    // Copied inside the call because the probe's value is overwritten by the next step.
    ballLog.react = [&](ContactRecorder&, const ContactEvent& e, Collider2D&) {
        if (e.kind == "CollisionEnter") speedBeforeImpact = probe.beforeStep;
    };
    StepSeconds(1.5, kStep);
    // Points into the recorder's vector, so no more steps may run while it is in use.
    const ContactEvent* hit = ballLog.First("CollisionEnter");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->otherName, "Floor");
    EXPECT_FALSE(hit->otherHasBody);
    // The floor's velocity minus the falling ball's: upwards, as fast as the ball fell (within one
    // step of gravity, when the hit is found part way through the step).
    ASSERT_LT(speedBeforeImpact.y, -5.f);
    EXPECT_NEAR(hit->relativeVelocity.x, 0.f, 1e-4f);
    // One step adds 9.81 * 0.02 = 0.196 m/s, so a probe reading of -7 accepts values from 7 to
    // about 7.2.
    EXPECT_GE(hit->relativeVelocity.y, -speedBeforeImpact.y - 1e-3f);
    EXPECT_LE(hit->relativeVelocity.y, -speedBeforeImpact.y + 9.81f * kStep + 1e-3f);
    ASSERT_GE(hit->contacts.size(), 1u);
    EXPECT_NEAR(hit->contacts[0].normal.x, 0.f, 1e-4f);
    EXPECT_NEAR(hit->contacts[0].normal.y, 1.f, 1e-4f);  // away from the floor, towards the ball
    EXPECT_NEAR(hit->contacts[0].point.x, 0.3f, 0.02f);
    EXPECT_NEAR(hit->contacts[0].point.y, 0.f, 0.05f);

    const ContactEvent* felt = floorLog.First("CollisionEnter");
    ASSERT_NE(felt, nullptr);
    EXPECT_EQ(felt->otherName, "Ball");
    EXPECT_TRUE(felt->otherHasBody);
    EXPECT_NEAR(felt->relativeVelocity.y, -hit->relativeVelocity.y, 1e-5f);
    ASSERT_GE(felt->contacts.size(), 1u);
    EXPECT_NEAR(felt->contacts[0].normal.y, -1.f, 1e-4f);
    EXPECT_EQ(ballLog.Count("CollisionEnter"), 1);
}

class Physics2DMaterialTest : public Physics2DTest {
protected:
    // Drops the ball from 2 m and returns the fastest it rises within half a second of landing.
    float BounceAfterDrop(GameObject& ball) {
        auto& rb = *ball.GetComponent<Rigidbody2D>();
        auto& log = *ball.GetComponent<ContactRecorder>();
        // Position and velocity are both reset so that each drop starts alike: 1.5 m of free fall,
        // landing at about 5.4 m/s.
        rb.SetPosition(Vec2(0, 2));
        rb.SetVelocity(Vec2(0, 0));
        // The log keeps the landings of earlier drops, so a new one shows only as a higher count.
        const int landings = log.Count("CollisionEnter");
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this method
        // returns a float.
        EXPECT_TRUE(StepUntil([&] { return log.Count("CollisionEnter") > landings; }, 200));
        float fastestUp = 0;
        // 25 steps of 0.02 s make the half second. Gravity takes speed off the rebound in flight,
        // so the peak is searched for step by step.
        for (int i = 0; i < 25; ++i) {
            FixedSteps(1);
            fastestUp = std::max(fastestUp, rb.velocity().y);
        }
        return fastestUp;
    }
};

// The floor keeps its default surface, so any difference comes from the ball's collider. Landing
// at 5.4 m/s with bounciness 0.9 gives a rebound of about 4.9 m/s, above the bound of 4.
TEST_F(Physics2DMaterialTest, RemovingAndRestoringTheMaterialChangesTheBounce) {
    Floor();
    GameObject& ball = Ball("Ball", Vec2(0, 2));
    ball.AddComponent<ContactRecorder>();
    auto& collider = *ball.GetComponent<CircleCollider2D>();
    auto bouncy = PhysicsMaterial2D::Make("Bouncy", 0.4f, 0.9f);

    EXPECT_LT(BounceAfterDrop(ball), 0.3f);  // the default surface does not bounce
    collider.SetSharedMaterial(bouncy);
    EXPECT_GT(BounceAfterDrop(ball), 4.f);
    collider.SetSharedMaterial(nullptr);
    EXPECT_LT(BounceAfterDrop(ball), 0.3f);
    collider.SetSharedMaterial(bouncy);
    EXPECT_GT(BounceAfterDrop(ball), 4.f);
    bouncy->bounciness = 0;  // a shared material's change reaches its colliders
    EXPECT_LT(BounceAfterDrop(ball), 0.3f);
}

// Three balls land on the floor in the same step; the floor's listener reacts to each landing.
struct DestroyCase {
    // Also becomes the end of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    std::function<void(Collider2D& other, std::vector<GameObject*>& balls)> react;
    Kinds floorHears;
    bool ballsRemain;
};
// GoogleTest finds this overload by argument lookup and prints the name in failures instead of raw
// bytes.
void PrintTo(const DestroyCase& c, std::ostream* os) { *os << c.name; }

class Physics2DCallbackSafety : public Physics2DTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(Physics2DCallbackSafety, ListenerMayDestroyWhatItTouches) {
    const DestroyCase& c = GetParam();
    GameObject& floor = Floor();
    auto& floorLog = floor.AddComponent<ContactRecorder>();
    std::vector<GameObject*> balls;
    // Equal heights make the balls land in the same step, and 3 m between centres keeps balls of
    // radius 0.5 from touching each other.
    for (int i = 0; i < 3; ++i) balls.push_back(&Ball("Ball" + std::to_string(i), Vec2(-3.f + 3.f * i, 2)));
    bool reacted = false;
    floorLog.react = [&](ContactRecorder&, const ContactEvent& e, Collider2D& other) {
        // Ending a contact makes the floor hear an exit through this same hook. Without the filter
        // the reaction would run again for a ball that is already going.
        if (e.kind != "CollisionEnter") return;
        reacted = true;
        c.react(other, balls);
    };
    StepSeconds(1.5, kStep);
    ASSERT_TRUE(reacted);
    EXPECT_EQ(floorLog.Kinds(), c.floorHears);
    EXPECT_EQ(physics->contactPairCount(), 0u);
    // The floor has no Rigidbody2D but still counts as a body: three balls and the floor make 4,
    // the floor alone 1.
    EXPECT_EQ(physics->bodyCount(), c.ballsRemain ? 4 : 1);
}

// The order of calls tells the cases apart. Destroy waits for the end of the frame, so all three
// landings are heard before the exits. The immediate ways put each exit right after its enter.
// When the first landing destroys every ball, the other two are never reported as landed, so they
// get no exit either.
INSTANTIATE_TEST_SUITE_P(Physics2DCallbackSafety, Physics2DCallbackSafety,
    ::testing::Values(
        DestroyCase{"DestroyAtEndOfFrame", [](Collider2D& other, auto&) { Destroy(&other.gameObject()); },
                    {"CollisionEnter", "CollisionEnter", "CollisionEnter", "CollisionExit", "CollisionExit", "CollisionExit"}, false},
        DestroyCase{"DestroyImmediately", [](Collider2D& other, auto&) { DestroyImmediate(&other.gameObject()); },
                    {"CollisionEnter", "CollisionExit", "CollisionEnter", "CollisionExit", "CollisionEnter", "CollisionExit"}, false},
        DestroyCase{"DestroyEveryBallAtTheFirstLanding",
                    [](Collider2D&, std::vector<GameObject*>& balls) {
                        for (GameObject* b : balls) DestroyImmediate(b);
                        balls.clear();
                    },
                    {"CollisionEnter", "CollisionExit"}, false},
        DestroyCase{"SwitchTheOthersColliderOff", [](Collider2D& other, auto&) { other.SetEnabled(false); },
                    {"CollisionEnter", "CollisionExit", "CollisionEnter", "CollisionExit", "CollisionEnter", "CollisionExit"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Once the steps have run, ball and ballLog refer to destroyed objects; the checks read only the
// Ref, the floor's log and the physics.
TEST_F(Physics2DTest, ListenerMayDestroyItsOwnObject) {
    GameObject& floor = Floor();
    auto& floorLog = floor.AddComponent<ContactRecorder>();
    GameObject& ball = Ball("Ball", Vec2(0, 2));
    auto& ballLog = ball.AddComponent<ContactRecorder>();
    Ref<GameObject> alive(ball);
    ballLog.react = [](ContactRecorder& self, const ContactEvent& e, Collider2D&) {
        if (e.kind == "CollisionEnter") DestroyImmediate(&self.gameObject());
    };
    StepSeconds(1.5, kStep);
    EXPECT_FALSE(alive);
    // The floor heard of the landing first, then of the ball going.
    EXPECT_EQ(floorLog.Kinds(), (Kinds{"CollisionEnter", "CollisionExit"}));
    EXPECT_EQ(physics->bodyCount(), 1);
}

// A way to break a contact without moving the ball, and the call that undoes it.
struct EndCase {
    const char* name;
    std::function<void(GameObject& ball)> end;
    std::function<void(GameObject& ball)> resume;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class Physics2DEndedContacts : public Physics2DTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(Physics2DEndedContacts, EndWithExitAndStartAgain) {
    GameObject& floor = Floor();
    auto& floorLog = floor.AddComponent<ContactRecorder>();
    GameObject& ball = Ball("Ball", Vec2(0, 1));
    auto& ballLog = ball.AddComponent<ContactRecorder>();
    StepSeconds(1, kStep);
    ASSERT_EQ(floorLog.Kinds(), (Kinds{"CollisionEnter"}));
    GetParam().end(ball);
    EXPECT_EQ(floorLog.Kinds(), (Kinds{"CollisionEnter", "CollisionExit"}));  // at once, not a step later
    EXPECT_EQ(ballLog.Kinds(), (Kinds{"CollisionEnter", "CollisionExit"}));
    // No second exit may follow. Even falling freely from rest, five steps take the ball only 9.81
    // * 0.0004 * 15 = 0.06 m down, so it still overlaps the floor when the contact is allowed
    // again.
    FixedSteps(5);
    EXPECT_EQ(floorLog.events.size(), 2u);
    GetParam().resume(ball);
    FixedSteps(5);
    EXPECT_EQ(floorLog.Kinds(), (Kinds{"CollisionEnter", "CollisionExit", "CollisionEnter"}));
}

INSTANTIATE_TEST_SUITE_P(Physics2DEndedContacts, Physics2DEndedContacts,
                         ::testing::Values(EndCase{"DeactivateObject", [](GameObject& b) { b.SetActive(false); },
                                                   [](GameObject& b) { b.SetActive(true); }},
                                           EndCase{"DisableCollider", [](GameObject& b) { b.GetComponent<CircleCollider2D>()->SetEnabled(false); },
                                                   [](GameObject& b) { b.GetComponent<CircleCollider2D>()->SetEnabled(true); }},
                                           EndCase{"StopSimulating", [](GameObject& b) { b.GetComponent<Rigidbody2D>()->SetSimulated(false); },
                                                   [](GameObject& b) { b.GetComponent<Rigidbody2D>()->SetSimulated(true); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without gravity the ball stays in the middle of the zone, so only switching the zone off and on
// can cause the exit and the second enter.
TEST_F(Physics2DTest, DeactivatedTriggerEndsTheOverlap) {
    physics->SetGravity(Vec2(0, 0));
    GameObject& zone = StaticBox("Zone", Vec2(0, 0), Vec2(3, 3));
    zone.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    zone.SetTag("Finish");
    GameObject& ball = Ball("Ball", Vec2(0, 0), 0.3f);
    auto& ballLog = ball.AddComponent<ContactRecorder>();
    FixedSteps(2);
    ASSERT_EQ(ballLog.Kinds(), (Kinds{"TriggerEnter"}));
    zone.SetActive(false);
    ASSERT_EQ(ballLog.Kinds(), (Kinds{"TriggerEnter", "TriggerExit"}));
    EXPECT_EQ(ballLog.events.back().otherTag, "Finish");
    zone.SetActive(true);
    FixedSteps(2);
    EXPECT_EQ(ballLog.Kinds(), (Kinds{"TriggerEnter", "TriggerExit", "TriggerEnter"}));
}

TEST_F(Physics2DTest, KinematicBodyMeetsStaticTrigger) {
    GameObject& paint = StaticBox("Paint", Vec2(3, 0), Vec2(1, 1));
    paint.SetTag("MM_ColorFill");
    paint.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    auto& paintLog = paint.AddComponent<ContactRecorder>();
    GameObject& tool = GameObject::Create("Tool");
    tool.AddComponent<CircleCollider2D>().SetRadius(0.25f);
    auto& rb = tool.AddComponent<Rigidbody2D>();
    rb.SetBodyType(RigidbodyType2D::Kinematic);
    auto& toolLog = tool.AddComponent<ContactRecorder>();
    // Sixty steps of 0.1 m carry the tool from x = 0 to 6. It overlaps the box between about 2.25
    // and 3.75, so it enters and leaves once.
    for (int i = 0; i < 60; ++i) {
        rb.MovePosition(rb.position() + Vec2(0.1f, 0));
        FixedSteps(1);
    }
    ASSERT_EQ(toolLog.Kinds(), (Kinds{"TriggerEnter", "TriggerExit"}));
    EXPECT_EQ(toolLog.events.front().otherTag, "MM_ColorFill");
    EXPECT_EQ(paintLog.Kinds(), (Kinds{"TriggerEnter", "TriggerExit"}));
}

TEST_F(Physics2DTest, IgnoredLayersDoNotCollide) {
    Floor().SetLayer(3);
    GameObject& ghost = Ball("Ghost", Vec2(0, 1));
    ghost.SetLayer(5);
    // Stays on its default layer as the control: it must land while the ghost falls through the
    // same floor.
    GameObject& solid = Ball("Solid", Vec2(3, 1));
    physics->IgnoreLayerCollision(3, 5);
    EXPECT_TRUE(physics->GetIgnoreLayerCollision(5, 3));
    StepSeconds(1, kStep);
    EXPECT_LT(Pos(ghost).y, -1.f);
    EXPECT_NEAR(Pos(solid).y, 0.5f, 0.02f);
}

}  // namespace
}  // namespace vexa::testing
