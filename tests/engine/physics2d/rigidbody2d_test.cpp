/*
 * Runs bodies for a known number of fixed steps and checks where they end up: falling, resting,
 * pushed, frozen, paused, switched off or teleported, and what state they dump. Expected fall
 * distances come from step-by-step integration, not the continuous formula, so they depend on the
 * fixture running one physics step per frame. Parameterised suites cover gravity and constraints;
 * the other tests each build a small scene of their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/time.h"
#include "tests/engine/physics2d/physics2d_test_support.h"

namespace vexa::testing {
namespace {

// Box2D integrates velocity first, then position: after n steps a body has fallen g·dt²·n(n+1)/2.
float DiscreteFall(float g, float dt, int n) { return g * dt * dt * static_cast<float>(n) * static_cast<float>(n + 1) * 0.5f; }

struct FallCase {
    const char* name;
    Vec2 gravity;
    float gravityScale;
};
void PrintTo(const FallCase& c, std::ostream* os) { *os << c.name; }

class Rigidbody2DFall : public Physics2DTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(Rigidbody2DFall, FallsTheDistanceOfTheStepsRun) {
    const FallCase& c = GetParam();
    physics->SetGravity(c.gravity);
    GameObject& ball = Ball("ball", Vec2(1, 10));
    auto& counter = ball.AddComponent<StepCounter>();
    ball.GetComponent<Rigidbody2D>()->SetGravityScale(c.gravityScale);
    FixedSteps(50);
    ASSERT_EQ(counter.steps, 50);
    const float g = -c.gravity.y * c.gravityScale;
    // For 9.81 and 50 steps the fall is 9.81 * 0.0004 * 1275 = 5.003 m. The continuous formula
    // would give 4.905, far outside the tolerance.
    EXPECT_NEAR(Pos(ball).y, 10.f - DiscreteFall(g, kStep, counter.steps), 1e-3f);
    EXPECT_FLOAT_EQ(Pos(ball).x, 1.f);
    EXPECT_NEAR(ball.GetComponent<Rigidbody2D>()->velocity().y, -g * kStep * counter.steps, 1e-3f);
    EXPECT_FLOAT_EQ(ball.transform().position().z, 0.f);
}

INSTANTIATE_TEST_SUITE_P(Rigidbody2DFall, Rigidbody2DFall,
                         ::testing::Values(FallCase{"DefaultGravity", {0, -9.81f}, 1}, FallCase{"GravityScaleZeroStaysStill", {0, -9.81f}, 0},
                                           FallCase{"HalfGravityScale", {0, -9.81f}, 0.5f}, FallCase{"StrongerWorldGravity", {0, -20}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics2DTest, TimeScaleZeroStopsPhysicsUntilRestored) {
    GameObject& ball = Ball("ball", Vec2(0, 10));
    auto& counter = ball.AddComponent<StepCounter>();
    FixedSteps(5);
    const Vec2 before = Pos(ball);
    Time::SetTimeScale(0);
    Step(30);
    EXPECT_EQ(counter.steps, 5);
    EXPECT_EQ(Pos(ball), before);
    Time::SetTimeScale(1);
    FixedSteps(5);
    // Five before and five after: the paused frames are not made up for later.
    EXPECT_EQ(counter.steps, 10);
    EXPECT_LT(Pos(ball).y, before.y);
}

TEST_F(Physics2DTest, BodyLandsOnStaticBoxAndComesToRest) {
    Floor();
    GameObject& ball = Ball("ball", Vec2(0, 3));
    auto& rb = *ball.GetComponent<Rigidbody2D>();
    // The 2.5 m fall takes about 0.7 s; the rest of the 3 s lets the ball settle long enough to be
    // put to sleep.
    StepSeconds(3, kStep);
    EXPECT_NEAR(Pos(ball).y, 0.5f, 0.02f);
    EXPECT_LT(glm::length(rb.velocity()), 0.05f);
    EXPECT_TRUE(rb.IsSleeping());
}

// Pushes its kinematic body to the right by MovePosition every physics step.
class Pusher : public Component {
public:
    float speed = 2;
    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody2D>();
        // Aims from the current position, so at the default speed each step covers 2 * 0.02 = 0.04
        // m.
        rb->MovePosition(rb->position() + Vec2(speed * Time::fixedDeltaTime(), 0));
    }
};

TEST_F(Physics2DTest, KinematicMovePositionMovesAndPushesDynamicBodies) {
    physics->SetGravity(Vec2(0, 0));
    GameObject& pusher = StaticBox("pusher", Vec2(0, 0), Vec2(1, 1));
    auto& pusherBody = pusher.AddComponent<Rigidbody2D>();
    pusherBody.SetBodyType(RigidbodyType2D::Kinematic);
    pusher.AddComponent<Pusher>();
    // The gap between the box's edge at 0.5 and the ball's at 1.5 closes after 25 steps, which
    // leaves as many for pushing.
    GameObject& ball = Ball("ball", Vec2(2, 0));
    FixedSteps(50);
    EXPECT_NEAR(Pos(pusher).x, 2.f, 1e-3f);
    EXPECT_NEAR(Pos(pusher).y, 0.f, 1e-5f);
    EXPECT_EQ(pusherBody.velocity(), Vec2(0, 0));  // the move's velocity lasts one step
    // Half the box plus the ball's radius is 1 m, the distance between centres when they just
    // touch; 0.03 allows for slight overlap.
    EXPECT_GT(Pos(ball).x, Pos(pusher).x + 1.f - 0.03f);
    EXPECT_GT(ball.GetComponent<Rigidbody2D>()->velocity().x, 0.5f);
}

// The three bools say which motions must still be seen under constraints.
struct ConstraintCase {
    const char* name;
    int constraints;
    bool xMoves, yMoves, turns;
};
void PrintTo(const ConstraintCase& c, std::ostream* os) { *os << c.name; }

class Rigidbody2DConstraints : public Physics2DTest, public ::testing::WithParamInterface<ConstraintCase> {};

// A tilted box thrown sideways onto the floor.
TEST_P(Rigidbody2DConstraints, HoldWhatTheyFreeze) {
    const ConstraintCase& c = GetParam();
    Floor();
    GameObject& box = StaticBox("box", Vec2(0, 2), Vec2(1, 1));
    // Turned before the body is added, so the body starts at 30 degrees.
    box.transform().SetEulerAngles(Vec3(0, 0, 30));
    auto& rb = box.AddComponent<Rigidbody2D>();
    rb.SetConstraints(c.constraints);
    rb.SetVelocity(Vec2(3, 0));
    rb.SetAngularVelocity(90);
    StepSeconds(2, kStep);
    // Comparing the two bools checks both ways: a frozen motion must not show and a free one must.
    // FreezePositionY, say, has to leave the box at y = 2 while it travels sideways.
    EXPECT_EQ(std::fabs(Pos(box).x) > 0.1f, c.xMoves);
    EXPECT_EQ(std::fabs(Pos(box).y - 2.f) > 0.1f, c.yMoves);
    EXPECT_EQ(std::fabs(Mathf::DeltaAngle(rb.rotation(), 30.f)) > 1.f, c.turns);
    // DeltaAngle works modulo a full turn, so the number of turns made does not matter.
    EXPECT_NEAR(Mathf::DeltaAngle(box.transform().eulerAngles().z, rb.rotation()), 0.f, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Rigidbody2DConstraints, Rigidbody2DConstraints,
                         ::testing::Values(ConstraintCase{"None", RigidbodyConstraints2D::None, true, true, true},
                                           ConstraintCase{"FreezeRotation", RigidbodyConstraints2D::FreezeRotation, true, true, false},
                                           ConstraintCase{"FreezePositionX", RigidbodyConstraints2D::FreezePositionX, false, true, true},
                                           ConstraintCase{"FreezePositionY", RigidbodyConstraints2D::FreezePositionY, true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics2DTest, NotSimulatedBodyStaysAndIsNotQueried) {
    GameObject& ball = Ball("ball", Vec2(0, 5));
    auto& rb = *ball.GetComponent<Rigidbody2D>();
    rb.SetSimulated(false);
    FixedSteps(20);
    EXPECT_EQ(Pos(ball), Vec2(0, 5));
    // The ball still sits at this point, so only the missing simulation can hide it from the
    // query.
    EXPECT_EQ(physics->OverlapPoint(Vec2(0, 5)), nullptr);
    rb.SetSimulated(true);
    FixedSteps(20);
    EXPECT_LT(Pos(ball).y, 4.5f);
}

TEST_F(Physics2DTest, InactiveObjectHasNoBodyAndKeepsItsVelocity) {
    physics->SetGravity(Vec2(0, 0));
    GameObject& ball = Ball("ball", Vec2(0, 0));
    auto& rb = *ball.GetComponent<Rigidbody2D>();
    rb.SetVelocity(Vec2(1, 2));
    FixedSteps(1);
    // Counted while the ball is active, so the checks need not know what else has a body.
    const int bodies = physics->bodyCount();
    ball.SetActive(false);
    EXPECT_EQ(physics->bodyCount(), bodies - 1);
    FixedSteps(10);
    const Vec2 parked = Pos(ball);
    ball.SetActive(true);
    EXPECT_EQ(physics->bodyCount(), bodies);
    EXPECT_EQ(rb.velocity(), Vec2(1, 2));
    FixedSteps(10);
    // Ten steps at the kept 1 m/s should add 0.2 m to x.
    EXPECT_NEAR(Pos(ball).x, parked.x + 10 * kStep * 1.f, 1e-4f);
}

TEST_F(Physics2DTest, TeleportedBodyStartsFromItsNewPlace) {
    GameObject& ball = Ball("ball", Vec2(0, 10));
    FixedSteps(10);
    ball.transform().SetPosition(Vec3(5, 20, 3));
    FixedSteps(1);
    EXPECT_FLOAT_EQ(Pos(ball).x, 5.f);
    // Even if the speed of the first ten steps carries over, one step falls only about 0.04 m, so
    // the new height must lie just under 20.
    EXPECT_LT(Pos(ball).y, 20.f);
    EXPECT_GT(Pos(ball).y, 19.f);
    EXPECT_FLOAT_EQ(ball.transform().position().z, 3.f);  // z is the scene's, not the physics'
}

TEST_F(Physics2DTest, DumpsBodyAndColliderState) {
    GameObject& go = StaticBox("crate", Vec2(0, 0), Vec2(2, 3));
    auto& box = *go.GetComponent<BoxCollider2D>();
    box.SetIsTrigger(true);
    box.SetSharedMaterial(PhysicsMaterial2D::Make("Rubber", 0.9f, 0.7f));
    auto& rb = go.AddComponent<Rigidbody2D>();
    rb.SetBodyType(RigidbodyType2D::Kinematic);
    rb.SetVelocity(Vec2(1.5f, -2));
    // Simulation and the collider's enabled flag are separate: the dump must show false for one
    // and true for the other.
    rb.SetSimulated(false);
    nlohmann::json body, collider;
    rb.DumpState(body);
    box.DumpState(collider);
    EXPECT_EQ(body["bodyType"], "Kinematic");
    EXPECT_EQ(body["velocity"], nlohmann::json({1.5f, -2.f}));
    EXPECT_EQ(body["simulated"], false);
    EXPECT_EQ(collider["type"], "BoxCollider2D");
    EXPECT_EQ(collider["isTrigger"], true);
    EXPECT_EQ(collider["enabled"], true);
    EXPECT_EQ(collider["size"], nlohmann::json({2.f, 3.f}));
    EXPECT_EQ(collider["material"], "Rubber");
    box.SetSharedMaterial(nullptr);
    box.SetEnabled(false);
    auto& circle = go.AddComponent<CircleCollider2D>();
    circle.SetRadius(0.25f);
    nlohmann::json without, round;
    box.DumpState(without);
    circle.DumpState(round);
    EXPECT_TRUE(without["material"].is_null());
    EXPECT_EQ(without["enabled"], false);
    // No material is set any more, so this is the collider's default friction.
    EXPECT_FLOAT_EQ(without["friction"].get<float>(), 0.4f);
    EXPECT_EQ(round["type"], "CircleCollider2D");
    // 0.25 has an exact binary form, so it can be compared without a tolerance.
    EXPECT_EQ(round["radius"], 0.25f);
}

}  // namespace
}  // namespace vexa::testing
