/*
 * Checks how rigid bodies move, collide and report their contacts. A test builds colliders, adds a
 * body through Body(), and usually advances the world by hand with Steps(), so results depend on a
 * number of fixed steps and not on frame time. Contact calls are recorded by ContactLog, whose
 * event list the tests compare afterwards. Small listener components destroy, disable or reparent
 * objects from inside a contact call, to check that the world copes with changes while it is still
 * delivering. Tables of cases cover force modes, constraints, layers, detection modes and overlap
 * queries.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics3d/contact_listener.h"
#include "engine/physics3d/rigidbody.h"
#include "tests/engine/physics3d/physics3d_test_support.h"
#include "tests/support/case_names.h"

namespace vexa::testing {
namespace {

// Seconds per step; 50 steps make one second. The expected velocities and positions below are
// computed from it.
constexpr float kStep = 0.02f;

// Writes down every contact call its object hears.
class ContactLog : public Component, public ContactListener {
public:
    void OnTriggerEnter(Collider& other) override { Note("trigger-enter", other); }
    // Stays are counted and kept out of the event list, so a test can compare the list of enters
    // and exits exactly, whatever the number of steps in contact.
    void OnTriggerStay(Collider& other) override { ++triggerStays; }
    void OnTriggerExit(Collider& other) override { Note("trigger-exit", other); }
    // The saved details are those of the latest enter; a later collision overwrites them.
    void OnCollisionEnter(Collision& c) override {
        Note("collision-enter", c.collider());
        tag = c.tag();
        // GetContact(0) needs at least one contact, and without one the previous point and normal
        // stay.
        if (c.contactCount() > 0) {
            point = c.GetContact(0).point;
            normal = c.GetContact(0).normal;
        }
        // Null when the other collider belongs to no body. The pointer is not owned and is valid
        // just as long as that body lives.
        otherBody = c.rigidbody();
    }
    void OnCollisionStay(Collision& c) override { ++collisionStays; }
    void OnCollisionExit(Collision& c) override { Note("collision-exit", c.collider()); }

    // Counts the events that begin with the given text: rfind from position 0 can match at the
    // start alone. "collision-enter" counts the enters of any object, "collision-enter A" those of
    // objects whose name begins with A.
    int Count(const std::string& what) const {
        int n = 0;
        for (const auto& e : events) n += e.rfind(what, 0) == 0;
        return n;
    }

    std::vector<std::string> events;
    int triggerStays = 0, collisionStays = 0;
    std::string tag;
    Vec3 point{0, 0, 0}, normal{0, 0, 0};
    Rigidbody* otherBody = nullptr;

private:
    // Stores the name as text, so the log can still be read after the other object is destroyed.
    // The name is read during the call, so exits must arrive while the other object still exists.
    void Note(const std::string& what, Collider& other) { events.push_back(what + " " + other.gameObject().name()); }
};

class RigidbodyTest : public Physics3DTest {
public:
    // The centre at -0.5 and the height of 1 put the top at y = 0, so a resting object's centre
    // height equals its half height. The floor has no body and does not move.
    static GameObject& Floor() {
        GameObject& floor = Box("Floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
        floor.SetTag("Ground");
        return floor;
    }
    static Rigidbody& Body(GameObject& go, bool gravity = true) {
        auto& rb = go.AddComponent<Rigidbody>();
        rb.SetUseGravity(gravity);
        return rb;
    }
    // Moves the world directly, without running engine frames. The world must already exist, since
    // Find() gives null before anything has created one; adding a collider first is enough.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) Physics3D::Find()->Simulate(kStep);
    }
};

// ---- falling and resting ----

struct RestCase {
    const char* name;
    int shape;  // 0 sphere, 1 box, 2 capsule (upright)
    // Expected height of the centre: the radius 0.5, half the box's side, or half the capsule's
    // height of 2.
    float restY;
};
// Lets gtest print the case name in failure messages.
void PrintTo(const RestCase& c, std::ostream* os) { *os << c.name; }

class RestingTest : public RigidbodyTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(RestingTest, FallsOntoTheFloorAndComesToRest) {
    const RestCase& c = GetParam();
    Floor();
    GameObject& go = At("Faller", Vec3(0, 4, 0));
    if (c.shape == 0) go.AddComponent<SphereCollider>().SetRadius(0.5f);
    if (c.shape == 1) go.AddComponent<BoxCollider>().SetSize(Vec3(1, 1, 1));
    if (c.shape == 2) {
        auto& capsule = go.AddComponent<CapsuleCollider>();
        capsule.SetRadius(0.3f);
        capsule.SetHeight(2.f);
    }
    Rigidbody& rb = Body(go);
    rb.SetFreezeRotation(true);  // the capsule would topple otherwise

    // After 0.2 s the speed is about 1.96 and the drop about 0.22, so both limits are passed with
    // room to spare.
    Steps(10);
    EXPECT_LT(go.transform().position().y, 3.9f) << "it falls";
    EXPECT_LT(rb.velocity().y, -1.f);
    // The longest fall, 3.5 m, takes about 0.85 s; 200 steps are 4 s, which leaves time to settle.
    Steps(200);
    EXPECT_NEAR(go.transform().position().y, c.restY, 0.05f) << "rests on the floor, not in it";
    EXPECT_NEAR(glm::length(rb.velocity()), 0.f, 0.05f);
    // Two more seconds would show a body that slowly sinks into the floor or creeps away.
    Steps(100);
    EXPECT_NEAR(go.transform().position().y, c.restY, 0.05f) << "and stays";
}

INSTANTIATE_TEST_SUITE_P(Shapes, RestingTest,
                         ::testing::Values(RestCase{"Sphere", 0, 0.5f}, RestCase{"Box", 1, 0.5f}, RestCase{"Capsule", 2, 1.f}),
                         vexa::testing::ByName());

TEST_F(RigidbodyTest, FramesStepTheBodiesAtTheFixedRate) {
    GameObject& go = Ball("Ball", Vec3(0, 10, 0));
    Rigidbody& rb = Body(go);
    // Runs engine frames instead of calling Simulate, so this checks that the engine itself drives
    // the world at the fixed rate.
    StepSeconds(1.0);
    // One second of free fall in 0.02 s steps (semi-implicit Euler), give or take a step.
    EXPECT_NEAR(rb.velocity().y, -9.81f, 9.81f * kStep + 1e-3f);
    // Fifty steps drop the ball about 5.0 m and forty-nine about 4.8 m, so 4.5 holds even if one
    // step is missing.
    EXPECT_LT(go.transform().position().y, 10.f - 4.5f);
}

TEST_F(RigidbodyTest, WithoutGravityABodyKeepsItsVelocity) {
    GameObject& go = Ball("Ball", Vec3(0, 10, 0));
    Rigidbody& rb = Body(go, false);
    rb.SetVelocity(Vec3(1, 0, 0));
    Steps(50);
    EXPECT_NEAR(go.transform().position().y, 10.f, 1e-4f);
    // 50 steps of 0.02 s at 1 m/s give exactly 1 m, so a default drag on the velocity would show
    // up here.
    EXPECT_NEAR(go.transform().position().x, 1.f, 1e-3f);
    rb.SetUseGravity(true);
    Steps(5);
    EXPECT_LT(rb.velocity().y, 0.f);
}

// ---- forces ----

struct ForceCase {
    const char* name;
    ForceMode mode;
    // With mass 2 and amount 10: Force gives 10 / 2 * 0.02 = 0.1, Acceleration 10 * 0.02 = 0.2,
    // Impulse 10 / 2 = 5 and VelocityChange 10. The first two depend on the step length, the first
    // and third on the mass.
    float expected;  // x velocity after one step from rest with mass 2 and an amount of 10
};
void PrintTo(const ForceCase& c, std::ostream* os) { *os << c.name; }

class ForceModeTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, GivesTheExpectedVelocityAfterOneStep) {
    GameObject& go = Ball("Ball", Vec3(0, 5, 0));
    Rigidbody& rb = Body(go, false);
    rb.SetMass(2.f);
    rb.AddForce(Vec3(10, 0, 0), GetParam().mode);
    Steps(1);
    EXPECT_NEAR(rb.velocity().x, GetParam().expected, 1e-4f);
    // The position moves with the velocity already updated in the same step; with the old velocity
    // the ball would still be at 0.
    EXPECT_NEAR(go.transform().position().x, GetParam().expected * kStep, 1e-4f);
    Steps(1);
    // The stored force is used up by the first step. If it stayed, Force would reach 0.2 here
    // instead of 0.1.
    EXPECT_NEAR(rb.velocity().x, GetParam().expected, 1e-4f) << "applied once, not every step";
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 10.f / 2.f * kStep},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 10.f * kStep},
                                           ForceCase{"Impulse", ForceMode::Impulse, 10.f / 2.f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.f}),
                         vexa::testing::ByName());

TEST_F(RigidbodyTest, ForcesOnTheSameStepAddUpAndKinematicBodiesIgnoreThem) {
    GameObject& a = Ball("A", Vec3(0, 5, 0));
    Rigidbody& ra = Body(a, false);
    // Two forces of 50 on the default mass, taken as 1, give 100 * 0.02 = 2 m/s; if the second
    // replaced the first, the result would be 1.
    ra.AddForce(Vec3(50, 0, 0));
    ra.AddForce(Vec3(50, 0, 0));
    GameObject& b = Ball("B", Vec3(5, 5, 0));
    Rigidbody& rb = Body(b, false);
    rb.SetIsKinematic(true);
    // If it were obeyed, this would move the ball 100 * 0.02 = 2 m in a single step, so the check
    // on z cannot miss it.
    rb.AddForce(Vec3(0, 0, 100), ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(ra.velocity().x, 100.f * kStep, 1e-4f);
    EXPECT_NEAR(b.transform().position().z, 0.f, 1e-6f);
}

struct ConstraintCase {
    const char* name;
    // Flags joined with |, hence an int and not a single enum value.
    int constraints;
    Vec3 expected;  // velocity after a velocity change of (1, 2, 3)
};
void PrintTo(const ConstraintCase& c, std::ostream* os) { *os << c.name; }

class ConstraintTest : public RigidbodyTest, public ::testing::WithParamInterface<ConstraintCase> {};

TEST_P(ConstraintTest, FrozenAxesDoNotMove) {
    GameObject& go = Ball("Ball", Vec3(0, 5, 0));
    Rigidbody& rb = Body(go, false);
    rb.SetConstraints(GetParam().constraints);
    rb.AddForce(Vec3(1, 2, 3), ForceMode::VelocityChange);
    // The torque gives each ball a reason to turn, so the rotation check below means something for
    // the frozen cases.
    rb.AddTorque(Vec3(4, 5, 6), ForceMode::VelocityChange);
    Steps(10);
    ExpectNear(rb.velocity(), GetParam().expected, 1e-4f, "velocity");
    // Ten steps are 0.2 s, so a free ball moves by (0.2, 0.4, 0.6) and a frozen axis by 0.
    ExpectNear(go.transform().position(), Vec3(0, 5, 0) + GetParam().expected * (10 * kStep), 1e-3f, "position");
    if (rb.freezeRotation()) {
        // A quaternion and its negative are the same rotation, so w may be 1 or -1 when nothing
        // has turned.
        EXPECT_NEAR(std::fabs(go.transform().rotation().w), 1.f, 1e-5f) << "no turn at all";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Axes, ConstraintTest,
    ::testing::Values(ConstraintCase{"None", RigidbodyConstraints::None, Vec3(1, 2, 3)},
                      ConstraintCase{"FreezeX", RigidbodyConstraints::FreezePositionX, Vec3(0, 2, 3)},
                      ConstraintCase{"FreezeYZ", RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezePositionZ, Vec3(1, 0, 0)},
                      ConstraintCase{"FreezeRotation", RigidbodyConstraints::FreezeRotation, Vec3(1, 2, 3)},
                      ConstraintCase{"FreezeAll", RigidbodyConstraints::FreezeAll, Vec3(0, 0, 0)}),
    vexa::testing::ByName());

// ---- continuous collision ----

struct PelletCase {
    const char* name;
    CollisionDetectionMode mode;
    // True when the pellet is expected on the far side of the wall.
    bool passes;
};
void PrintTo(const PelletCase& c, std::ostream* os) { *os << c.name; }

class PelletTest : public RigidbodyTest, public ::testing::WithParamInterface<PelletCase> {};

// A 5 cm pellet at 150 m/s moves 3 m a step; the wall is 5 cm thick.
TEST_P(PelletTest, FastPelletAndThinWall) {
    GameObject& wall = Box("Wall", Vec3(0, 0, 0), Vec3(0.05f, 4, 4));
    auto& wallLog = wall.AddComponent<ContactLog>();
    // The start is chosen so that no step ends in the wall: x goes -4.3, -1.3, 1.7, while the wall
    // and the pellet's radius together cover just -0.075 to 0.075. A test of end positions alone
    // therefore never sees an overlap.
    GameObject& pellet = Ball("Pellet", Vec3(-4.3f, 0, 0), 0.05f);
    Rigidbody& rb = Body(pellet, false);
    rb.SetCollisionDetectionMode(GetParam().mode);
    rb.SetVelocity(Vec3(150, 0, 0));
    Steps(10);
    if (GetParam().passes) {
        EXPECT_GT(pellet.transform().position().x, 1.f) << "discrete detection lets it through (the case the mode exists for)";
        return;
    }
    EXPECT_LT(pellet.transform().position().x, 0.f) << "stopped in front of the wall";
    // The wall has no body, yet its listener is told, and once even though the test runs on after
    // the hit.
    EXPECT_EQ(wallLog.Count("collision-enter Pellet"), 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, PelletTest,
                         ::testing::Values(PelletCase{"Continuous", CollisionDetectionMode::Continuous, false},
                                           PelletCase{"Discrete", CollisionDetectionMode::Discrete, true}),
                         vexa::testing::ByName());

// ---- callbacks ----

TEST_F(RigidbodyTest, TriggerEntersOncePerEntryAndExitsOnce) {
    // Spans -1 to 1 on x. With the ball's radius of 0.25 they overlap while its centre is between
    // -1.25 and 1.25, which at 5 m/s lasts about 25 steps.
    GameObject& zone = Box("Zone", Vec3(0, 0, 0), Vec3(2, 2, 2));
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto& zoneLog = zone.AddComponent<ContactLog>();
    GameObject& ball = Ball("Ball", Vec3(-3, 0, 0), 0.25f);
    auto& ballLog = ball.AddComponent<ContactLog>();
    Rigidbody& rb = Body(ball, false);

    rb.SetVelocity(Vec3(5, 0, 0));  // through the zone in about 0.5 s
    // 60 steps are 1.2 s and 6 m, so the ball ends near x = 3, clear of the zone.
    Steps(60);
    EXPECT_GT(ball.transform().position().x, 2.f) << "a trigger does not stop it";
    // The whole list is compared, so a repeated enter, a wrong order or a stray collision event
    // would fail, not just a missing call.
    EXPECT_EQ(zoneLog.events, (std::vector<std::string>{"trigger-enter Ball", "trigger-exit Ball"}));
    EXPECT_EQ(ballLog.events, (std::vector<std::string>{"trigger-enter Zone", "trigger-exit Zone"}));
    EXPECT_GT(zoneLog.triggerStays, 10);
    EXPECT_EQ(zoneLog.collisionStays, 0);

    // The way back ends near x = -3 and must count as a new entry, so the pair may not be
    // remembered after its exit.
    rb.SetVelocity(Vec3(-5, 0, 0));
    Steps(60);
    EXPECT_EQ(zoneLog.Count("trigger-enter"), 2);
    EXPECT_EQ(zoneLog.Count("trigger-exit"), 2);
}

TEST_F(RigidbodyTest, CollisionCarriesTheOtherTagPointAndNormal) {
    GameObject& floor = Floor();
    auto& floorLog = floor.AddComponent<ContactLog>();
    GameObject& ball = Ball("Ball", Vec3(2, 3, 1), 0.5f);
    auto& ballLog = ball.AddComponent<ContactLog>();
    Rigidbody& rb = Body(ball);
    // The ball's lowest point falls 2.5 m in about 0.7 s; the rest of the 2 s is spent lying on
    // the floor.
    Steps(100);

    // One enter, together with no exit at the end, also means the landing does not bounce the ball
    // out of contact.
    ASSERT_EQ(ballLog.Count("collision-enter Floor"), 1);
    EXPECT_EQ(ballLog.tag, "Ground");
    EXPECT_EQ(ballLog.otherBody, nullptr) << "the floor has no body";
    ExpectNear(ballLog.point, Vec3(2, 0, 1), 0.05f, "contact at the bottom of the ball");
    ExpectNear(ballLog.normal, Vec3(0, 1, 0), 1e-3f, "pointing from the floor to the ball");
    ASSERT_EQ(floorLog.Count("collision-enter Ball"), 1);
    // The tag of an object that was given none.
    EXPECT_EQ(floorLog.tag, "Untagged");
    EXPECT_EQ(floorLog.otherBody, &rb);
    ExpectNear(floorLog.normal, Vec3(0, -1, 0), 1e-3f, "the floor's side points the other way");
    EXPECT_GT(ballLog.collisionStays, 10) << "resting keeps the contact";
    EXPECT_EQ(ballLog.Count("collision-exit"), 0);
}

TEST_F(RigidbodyTest, SwitchingAColliderOffEndsItsContactsAtOnce) {
    GameObject& zone = Box("Zone", Vec3(0, 0, 0), Vec3(2, 2, 2));
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto& zoneLog = zone.AddComponent<ContactLog>();
    GameObject& ball = Ball("Ball", Vec3(0, 0, 0), 0.25f);
    Body(ball, false);
    // The two overlap from the start, but an enter is found by a step and not when the objects are
    // created.
    Steps(2);
    ASSERT_EQ(zoneLog.Count("trigger-enter Ball"), 1);

    // Unlike an enter, the exit is sent inside this call. The later steps must not send it a
    // second time.
    ball.GetComponent<SphereCollider>()->SetEnabled(false);
    EXPECT_EQ(zoneLog.Count("trigger-exit Ball"), 1) << "before any further step";
    Steps(3);
    EXPECT_EQ(zoneLog.Count("trigger-exit Ball"), 1);
    ball.GetComponent<SphereCollider>()->SetEnabled(true);
    // Switching on again sends nothing by itself; the next step finds the overlap and reports it
    // as a new entry.
    Steps(1);
    EXPECT_EQ(zoneLog.Count("trigger-enter Ball"), 2);

    // Destroying the ball also has to send the exit at once, while its name can still be read by
    // the log.
    DestroyImmediate(&ball);
    EXPECT_EQ(zoneLog.Count("trigger-exit Ball"), 2);
    Steps(2);
    EXPECT_EQ(Physics3D::Find()->contactPairCount(), 0u);
}

// Destroys the other object as soon as it touches, as a projectile does on a hit.
class DestroyOnHit : public Component, public ContactListener {
public:
    // Destroys the object this component sits on, so the component is gone when the call returns
    // and nothing may use its members after that line.
    void OnCollisionEnter(Collision& c) override { DestroyImmediate(&gameObject()); }
};

TEST_F(RigidbodyTest, AListenerMayDestroyItsOwnObjectDuringTheCall) {
    Floor();
    for (int i = 0; i < 5; ++i) {
        // The balls are 1 apart with a radius of 0.3, so they do not touch each other, and each
        // starts 0.1 higher than the one before, so the landings are spread over several steps.
        GameObject& ball = Ball("Ball" + std::to_string(i), Vec3(static_cast<float>(i), 1.f + 0.1f * i, 0), 0.3f);
        ball.AddComponent<DestroyOnHit>();
        // A second listener on the same object: once the first has destroyed the ball, the world
        // must not go on to call this one through a stale pointer.
        ball.AddComponent<ContactLog>();
        Body(ball);
    }
    Steps(100);
    // The floor has no body, so 0 means the five balls are gone.
    EXPECT_EQ(Physics3D::Find()->bodyCount(), 0);
    EXPECT_EQ(Physics3D::Find()->contactPairCount(), 0u);
}

// Switches another collider off as soon as its own object is hit.
class DisableOnHit : public Component, public ContactListener {
public:
    void OnCollisionEnter(Collision& c) override {
        if (victim) victim->SetEnabled(false);
    }
    // Not owned; may stay null, and then a hit does nothing. It has to outlive this component's
    // last collision.
    Collider* victim = nullptr;
};

TEST_F(RigidbodyTest, EveryExitFollowsAnEnterWhenAListenerEndsAnotherPair) {
    GameObject& floor = Floor();
    auto& floorLog = floor.AddComponent<ContactLog>();
    // Both land in the same step; whichever is told first switches the other off.
    GameObject& a = Ball("A", Vec3(-2, 1, 0), 0.5f);
    GameObject& b = Ball("B", Vec3(2, 1, 0), 0.5f);
    // Each ball holds the other's collider, so the first one told ends a pair whose enter is still
    // waiting to be delivered.
    a.AddComponent<DisableOnHit>().victim = b.GetComponent<SphereCollider>();
    b.AddComponent<DisableOnHit>().victim = a.GetComponent<SphereCollider>();
    Body(a);
    Body(b);
    Steps(60);
    // Counts the enters of both balls together: the waiting enter must be dropped, not delivered
    // for a collider that is already off.
    EXPECT_EQ(floorLog.Count("collision-enter"), 1) << "one landed, the other was switched off before it was told";
    // The ball that was told keeps its collider, so the one still enabled is the one that landed.
    // Which it is depends on the order of delivery, and the test accepts either.
    const bool aLanded = a.GetComponent<SphereCollider>()->enabled();
    EXPECT_NE(aLanded, b.GetComponent<SphereCollider>()->enabled());
    EXPECT_EQ(floorLog.Count(aLanded ? "collision-enter A" : "collision-enter B"), 1);
    // The floor never heard of the second ball, so it must not hear it leave.
    EXPECT_EQ(floorLog.Count("collision-exit"), 0) << "no exit without its enter";
}

// ---- layers ----

struct LayerCase {
    const char* name;
    int ballLayer, floorLayer;
    bool fallsThrough;
};
void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name << ": layers " << c.ballLayer << " and " << c.floorLayer; }

class LayerTest : public RigidbodyTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerTest, IgnoredLayerPairsNeverTouch) {
    // Install gives the world before any collider exists; Find() would still return null here.
    Physics3D& physics = Physics3D::Install(engine());
    physics.IgnoreLayerCollision(8, 9);
    // A layer can also be told to ignore itself, so two objects on layer 10 pass through each
    // other.
    physics.IgnoreLayerCollision(10, 10);
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(9, 8)) << "the table is symmetric";
    GameObject& floor = Floor();
    floor.SetLayer(GetParam().floorLayer);
    GameObject& ball = Ball("Ball", Vec3(0, 2, 0), 0.5f);
    ball.SetLayer(GetParam().ballLayer);
    auto& log = ball.AddComponent<ContactLog>();
    Body(ball);
    // In 1.2 s a free ball falls about 7 m, from y = 2 to about -5, while one that lands needs
    // about 0.55 s to reach the floor.
    Steps(60);
    if (GetParam().fallsThrough) {
        EXPECT_LT(ball.transform().position().y, -1.f);
        EXPECT_TRUE(log.events.empty());
    } else {
        EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
        EXPECT_EQ(log.Count("collision-enter Floor"), 1);
    }
}

// OtherPair uses layers 8 and 10, which both appear in ignored pairs but not together, so the ball
// must still land. The swapped case checks that it does not matter which of the two is on the
// moving object.
INSTANTIATE_TEST_SUITE_P(Pairs, LayerTest,
                         ::testing::Values(LayerCase{"IgnoredPair", 8, 9, true}, LayerCase{"IgnoredPairSwapped", 9, 8, true},
                                           LayerCase{"IgnoredWithItself", 10, 10, true}, LayerCase{"OtherPair", 8, 10, false},
                                           LayerCase{"Default", 0, 0, false}),
                         vexa::testing::ByName());

TEST_F(RigidbodyTest, ChangingTheTableOrALayerLaterTakesEffect) {
    Physics3D& physics = Physics3D::Install(engine());
    GameObject& floor = Floor();
    floor.SetLayer(9);
    GameObject& ball = Ball("Ball", Vec3(0, 2, 0), 0.5f);
    Body(ball);
    // 1.6 s, enough to land and lie still, so the change below meets an existing contact and a
    // body at rest.
    Steps(80);
    ASSERT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
    ball.SetLayer(8);
    // Has to end the contact and set a resting ball moving again; a body left asleep would stay at
    // 0.5 although nothing holds it.
    physics.IgnoreLayerCollision(8, 9);
    Steps(40);
    EXPECT_LT(ball.transform().position().y, -0.5f) << "the resting ball drops through once the pair is ignored";
}

// ---- overlap queries ----

struct OverlapCase {
    const char* name;
    int query;  // 0 sphere, 1 box, 2 capsule
    Vec3 a, b;  // sphere: centre; box: centre, half sizes; capsule: the two points
    float radius;
    // Names in the order the query returns them, which the test compares as well.
    std::vector<std::string> expected;
};
void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

// Has no bodies and takes no steps: overlap queries work on the colliders as soon as they are
// placed.
class OverlapTest : public Physics3DTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapTest, FindsTheCollidersItTouches) {
    Box("Left", Vec3(-3, 0, 0));
    Ball("Middle", Vec3(0, 0, 0), 0.5f);
    Box("Right", Vec3(3, 0, 0));
    Ball("High", Vec3(0, 5, 0), 0.5f);
    const OverlapCase& c = GetParam();
    std::vector<Collider*> found;
    if (c.query == 0) found = Physics3D::OverlapSphere(c.a, c.radius);
    if (c.query == 1) found = Physics3D::OverlapBox(c.a, c.b);
    if (c.query == 2) found = Physics3D::OverlapCapsule(c.a, c.b, c.radius);
    std::vector<std::string> names;
    for (Collider* col : found) names.push_back(col->gameObject().name());
    // The vectors are compared element by element, so the same names in another order fail. The
    // expected lists follow the order in which the objects are created above.
    EXPECT_EQ(names, c.expected);
}

// Several cases lie close to the limit. BoxGap covers x from 0.6 to 2.4, between Middle, which
// ends at 0.5, and Right, which starts at 2.5. CapsuleEndOnly has its first end 0.2 from Right's
// face with a radius of 0.25, and its other end is far away. SphereNone covers y from 1.5 to 3.5,
// between Middle's top at 0.5 and High's bottom at 4.5.
INSTANTIATE_TEST_SUITE_P(
    Queries, OverlapTest,
    ::testing::Values(OverlapCase{"SphereAll", 0, Vec3(0, 0, 0), {}, 3.f, {"Left", "Middle", "Right"}},
                      OverlapCase{"SphereNone", 0, Vec3(0, 2.5f, 0), {}, 1.f, {}},
                      OverlapCase{"BoxWide", 1, Vec3(0, 0, 0), Vec3(3, 0.2f, 0.2f), 0, {"Left", "Middle", "Right"}},
                      OverlapCase{"BoxGap", 1, Vec3(1.5f, 0, 0), Vec3(0.9f, 1, 1), 0, {}},
                      OverlapCase{"BoxTall", 1, Vec3(0, 3, 0), Vec3(0.2f, 3, 0.2f), 0, {"Middle", "High"}},
                      OverlapCase{"CapsuleUp", 2, Vec3(0, -1, 0), Vec3(0, 6, 0), 0.1f, {"Middle", "High"}},
                      OverlapCase{"CapsuleAcross", 2, Vec3(-3, 0, 0), Vec3(3, 0, 0), 0.1f, {"Left", "Middle", "Right"}},
                      OverlapCase{"CapsuleEndOnly", 2, Vec3(2.3f, 0, 0), Vec3(2.3f, 0, 3), 0.25f, {"Right"}},
                      OverlapCase{"CapsuleMissesSideways", 2, Vec3(-1, 2, 0), Vec3(1, 2, 0), 0.5f, {}}),
    vexa::testing::ByName());

// ---- parenting ----

TEST_F(RigidbodyTest, AKinematicBodyMadeAChildRidesOnItsParent) {
    Floor();
    GameObject& monster = Box("Monster", Vec3(0, 1, 0), Vec3(1, 2, 1));
    GameObject& sticker = Box("Sticker", Vec3(-0.6f, 1.5f, 0), Vec3(0.1f, 0.3f, 0.3f));
    Rigidbody& rb = Body(sticker);
    // Lets gravity give the sticker some speed first, so the switch to kinematic has to stop a
    // body that is already falling.
    Steps(3);
    rb.SetIsKinematic(true);
    sticker.transform().SetParent(&monster.transform());
    // Taken after the parenting, so the short fall before it does not count in the comparison.
    const Vec3 stuck = sticker.transform().position();

    for (int i = 0; i < 50; ++i) {
        // Moves the transform directly; the monster has no body. 50 moves of (0.04, 0, 0.02) add
        // up to the (2, 0, 1) expected below.
        monster.transform().Translate(Vec3(0.04f, 0, 0.02f), true);
        Steps(1);
    }
    ExpectNear(sticker.transform().position(), stuck + Vec3(2, 0, 1), 1e-4f, "rides along without falling");
    RaycastHit hit;
    // Starts 2 to the left and looks right, so the sticker is met before the monster behind it. A
    // collider left at the old place would not be reported here.
    ASSERT_TRUE(Physics3D::Raycast(Ray(sticker.transform().position() + Vec3(-2, 0, 0), Vec3s::right), hit));
    EXPECT_EQ(hit.gameObject, &sticker) << "its collider came along too";
    // Its parent keeps moving it, so it must not be treated as a body at rest.
    EXPECT_FALSE(rb.IsSleeping());
}

// On its first hit: becomes a trigger, a child of what it hit and kinematic, so it stays stuck there.
class StickOnHit : public Component, public ContactListener {
public:
    void OnCollisionEnter(Collision& c) override {
        ++hits;
        // All three changes happen while the world is still delivering this collision. As a
        // trigger the sticker no longer takes part in collisions, and as a kinematic body it is no
        // longer moved by its own velocity, so the parent alone carries it. The object needs both
        // a BoxCollider and a Rigidbody, because the results are used without a check.
        GetComponent<BoxCollider>()->SetIsTrigger(true);
        transform().SetParent(&c.transform());
        GetComponent<Rigidbody>()->SetIsKinematic(true);
    }
    int hits = 0;
};

TEST_F(RigidbodyTest, AStickerThrownAtAMovingMonsterSticksAndRidesOnIt) {
    GameObject& monster = Box("Monster", Vec3(0, 0, 0), Vec3(1, 2, 1));
    Rigidbody& monsterBody = Body(monster, false);
    monsterBody.SetIsKinematic(true);
    GameObject& sticker = Box("Sticker", Vec3(-3, 0.3f, 0), Vec3(0.2f, 0.2f, 0.05f));
    auto& stick = sticker.AddComponent<StickOnHit>();
    // The gap is 3 - 0.5 - 0.1 = 2.4 m, covered in about 12 steps at 10 m/s, so 30 steps leave
    // time for a wrong second hit to show.
    Body(sticker, false).SetVelocity(Vec3(10, 0, 0));
    Steps(30);
    ASSERT_EQ(stick.hits, 1);
    EXPECT_EQ(sticker.transform().parent(), &monster.transform());
    const Vec3 offset = sticker.transform().position() - monster.transform().position();
    // The monster's side is at x = -0.5, so a sticker that stopped at the surface has its centre
    // near -0.6; the limit leaves room for a small overlap.
    EXPECT_LT(offset.x, -0.4f) << "stuck on the side it hit";

    for (int i = 0; i < 40; ++i) {
        // Moves a monster that has a kinematic body by its transform, so the step must accept the
        // new place and not put the body back.
        monster.transform().Translate(Vec3(0, 0, 0.05f), true);
        Steps(1);
    }
    ExpectNear(sticker.transform().position() - monster.transform().position(), offset, 1e-4f, "rides along");
    EXPECT_EQ(stick.hits, 1) << "a trigger now: it collides once";
}

TEST_F(RigidbodyTest, AMovingKinematicBodyPushesADynamicOne) {
    Floor();
    GameObject& pusher = Box("Pusher", Vec3(-2, 0.5f, 0));
    Rigidbody& kinematic = Body(pusher);
    kinematic.SetIsKinematic(true);
    GameObject& ball = Ball("Ball", Vec3(0, 0.5f, 0), 0.5f);
    Body(ball);
    // Lets the ball settle on the floor before the pushing starts.
    Steps(20);
    for (int i = 0; i < 50; ++i) {
        // Each target is built from the position reached so far, so a step has to follow each
        // move. 50 moves of 0.05 take the box from -2 to 0.5, and the exact check below shows that
        // none falls behind.
        kinematic.MovePosition(pusher.transform().position() + Vec3(0.05f, 0, 0));
        Steps(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, 0.5f, 1e-4f);
    // The box's front ends at x = 1, so a ball that had not been pushed from 0 would be inside the
    // box.
    EXPECT_GT(ball.transform().position().x, 0.9f) << "pushed ahead of the box";
}

TEST_F(RigidbodyTest, ChildCollidersShapeTheirParentsBody) {
    Floor();
    GameObject& root = At("Root", Vec3(0, 3, 0));
    GameObject& foot = Box("Foot", Vec3(0, 2, 0), Vec3(1, 0.5f, 1));
    // Attached before the body is added, so the body must find the collider on a child; the root
    // has none of its own.
    foot.transform().SetParent(&root.transform());
    Rigidbody& rb = Body(root);
    rb.SetFreezeRotation(true);
    auto& log = root.AddComponent<ContactLog>();
    Steps(150);
    EXPECT_EQ(rb.attachedColliderCount(), 1);
    EXPECT_EQ(foot.GetComponent<BoxCollider>()->attachedRigidbody(), &rb);
    EXPECT_NEAR(foot.transform().position().y, 0.25f, 0.05f) << "the child's box rests on the floor";
    // The foot started 1 below the root and its half height is 0.25, so the root rests at 1.25.
    EXPECT_NEAR(root.transform().position().y, 1.25f, 0.05f);
    EXPECT_EQ(log.Count("collision-enter Floor"), 1) << "the body's object hears its child's contacts";
}

TEST_F(RigidbodyTest, VelocityIsKeptWhileTheBodyIsSwitchedOff) {
    GameObject& go = Ball("Ball", Vec3(0, 0, 0));
    Rigidbody& rb = Body(go, false);
    rb.SetVelocity(Vec3(0, 0, 3));
    Steps(5);
    go.SetActive(false);
    EXPECT_FALSE(rb.inWorld());
    // The body has left the world at this point, so the velocity has to be stored outside the
    // simulation to be read back.
    ExpectNear(rb.velocity(), Vec3(0, 0, 3), 1e-5f, "kept");
    go.SetActive(true);
    Steps(5);
    // Five steps before and five after the pause at 3 m/s: 3 * 10 * 0.02 = 0.6 m. Starting again
    // from rest would give just 0.3.
    EXPECT_NEAR(go.transform().position().z, 3.f * 10 * kStep, 1e-3f);
}

}  // namespace
}  // namespace vexa::testing
