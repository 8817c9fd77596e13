// The levels' moving scenery: the toy plane's circle and propeller frame by frame, a paint hit that
// bursts it and takes it away, and the spinning top's turn about its own axis.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/physics3d/sphere_collider.h"
#include "reziziv/common/shooter_names.h"
#include "reziziv/common/toy_scenery_parts.h"
#include "reziziv/paint/splat_batch.h"
#include "reziziv/paint/tl_particle_decal_pool.h"
#include "reziziv/paint/tl_plane.h"
#include "reziziv/paint/tl_plane_eg.h"
#include "reziziv/paint/tl_simple_rotate.h"
#include "reziziv/scene/shooter_scenery.h"
#include "tests/reziziv/common/shooter_fixture.h"

namespace pombo {
namespace {

using namespace vexa;

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.f, tolerance) << "got (" << actual.x << ", " << actual.y << ", " << actual.z
                                                                << ") want (" << expected.x << ", " << expected.y << ", "
                                                                << expected.z << ")";
}

class Plane : public testing::ShooterTest {
protected:
    // A circle centred at (1, 4, 2) with the plane 5 units east of the centre, nose north.
    void Build(float speed) {
        World([this, speed] {
            GameObject& circle = GameObject::Create("Circle");
            circle.transform().SetPosition({1, 4, 2});
            GameObject& body = GameObject::Create("Body", &circle.transform());
            body.transform().SetLocalPosition({5, 0, 0});
            GameObject& propeller = GameObject::Create("Propeller", &body.transform());
            propeller.transform().SetLocalPosition({0, 0, 0.8f});
            auto& plane = circle.AddComponent<TL_Plane>();
            plane.planeMesh = Ref<Transform>(&body.transform());
            plane.propeler = Ref<Transform>(&propeller.transform());
            plane.speed = speed;
            mesh = Ref<Transform>(&body.transform());
            prop = Ref<Transform>(&propeller.transform());
        });
    }
    Ref<Transform> mesh, prop;
};

TEST_F(Plane, ItCirclesItsCentreSeenFromAboveAndItsPropellerSpinsAboutTheNose) {
    // 153 frames of 1/80 s: 1.9125 s, a quarter turn of the circle at 800/17 degrees a second.
    Build(800.f / 17.f);
    Step(153, 1.0 / 80.0);
    // Turning about the downward axis takes the plane from east of the centre to north of it...
    ExpectNear(mesh->position(), Vec3(1, 4, 7));
    // ...with its nose along the circle, now pointing west, and level still.
    ExpectNear(mesh->forward(), Vec3(-1, 0, 0));
    ExpectNear(mesh->up(), Vec3(0, 1, 0));
    // 800 degrees a second for that long is 1530 degrees, four and a quarter turns about the nose:
    // the blade that stood up now lies flat, and the nose still points the plane's way.
    ExpectNear(prop->forward(), mesh->forward());
    EXPECT_NEAR(std::fabs(glm::dot(prop->up(), mesh->right())), 1.f, 1e-3f);
    ExpectNear(prop->position(), mesh->position() + mesh->forward() * 0.8f);
}

TEST_F(Plane, EveryFrameTurnsBySpeedTimesTheFrameAndNothingWhileTimeStandsStill) {
    Build(30.f);
    Step(1, 0.1);  // three degrees
    const float a = 3.f * kDeg2Rad;
    ExpectNear(mesh->position(), Vec3(1 + 5 * std::cos(a), 4, 2 + 5 * std::sin(a)));
    const Vec3 before = mesh->position();
    const Quat spin = prop->localRotation();
    Time::SetTimeScale(0);
    Step(30);
    Time::SetTimeScale(1);
    ExpectNear(mesh->position(), before);
    EXPECT_LT(Angle(prop->localRotation(), spin), 1e-3f);
}

class PlaneHit : public testing::ShooterTest {
protected:
    void SetUp() override {
        World([this] {
            GameObject& decals = GameObject::Create("Decals");
            pool = Ref<TL_ParticleDecalPool>(&decals.AddComponent<TL_ParticleDecalPool>());
            pool->decalParticleSystem = Ref<SplatBatch>(&decals.AddComponent<SplatBatch>());
            reziziv::BuildScenery(1);
        });
        Step();
        GameObject* model = GameObject::Find("Plane/" + std::string(reziziv::kPlaneName));
        ASSERT_NE(model, nullptr);
        body = Ref<TL_PlaneEG>(model->GetComponent<TL_PlaneEG>());
        ASSERT_TRUE(body);
    }
    Ref<TL_PlaneEG> body;
    Ref<TL_ParticleDecalPool> pool;
};

TEST_F(PlaneHit, APaintBallThatMeetsThePlaneBurstsItAndThePlaneIsGone) {
    ASSERT_TRUE(Active("Plane"));
    ASSERT_EQ(CountNamed("PlaneBurst"), 0);
    const Vec3 at = body->transform().position();
    // A paint ball from below and to the side, flying straight at the plane.
    GameObject& ball = GameObject::Create("PaintBall");
    ball.SetLayer(reziziv::layers::kShots);
    ball.transform().SetPosition(at + Vec3(0, -3, 0));
    ball.AddComponent<SphereCollider>().SetRadius(0.1f);
    auto& rb = ball.AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetVelocity({0, 12, 0});  // slow enough not to pass through in one step
    for (int i = 0; i < 60 && Active("Plane"); ++i) Step();
    EXPECT_FALSE(Active("Plane")) << "the plane, its body and its propeller go together";
    EXPECT_FALSE(Active("Plane/" + std::string(reziziv::kPlaneName) + "/" + reziziv::kPropellerPart));
    ASSERT_EQ(CountNamed("PlaneBurst"), 1);
    // It bursts where the plane had flown to on its circle when the ball met it.
    const Vec3 burst = GameObject::Find("PlaneBurst")->transform().position();
    EXPECT_NEAR(burst.y, at.y, 1e-3f);
    EXPECT_NEAR(glm::length(Vec3(burst.x, 0, burst.z)), glm::length(Vec3(at.x, 0, at.z)), 1e-2f);
    EXPECT_LT(glm::distance(burst, at), 1.5f);
    EXPECT_LT(Angle(GameObject::Find("PlaneBurst")->transform().rotation(), QuatIdentity()), 1e-3f);
}

TEST_F(PlaneHit, TwoHitsInOneStepMakeOneBurst) {
    GameObject& other = GameObject::Create("Shot");
    Collider& self = other.AddComponent<SphereCollider>();
    Collider& plane = *body->gameObject().GetComponent<Collider>();
    Collision first(self, plane, Vec3(0, 10, 0), {}), second(self, plane, Vec3(0, 10, 0), {});
    body->OnCollisionEnter(first);
    body->OnCollisionEnter(second);
    Step();
    EXPECT_EQ(CountNamed("PlaneBurst"), 1);
    EXPECT_FALSE(Active("Plane"));
    StepSeconds(2.5);
    EXPECT_EQ(CountNamed("PlaneBurst"), 0) << "the burst clears itself away";
}

TEST_F(PlaneHit, PaintOnThePlaneRidesOnItAndGoesWithIt) {
    const Vec3 at = body->transform().position() + Vec3(0, 0.3f, 0);
    pool->ParticleHit({at, Vec3(0, 1, 0)}, reziziv::PaintGradient{{Color::Red()}}, &body->gameObject(), body->gameObject().tag());
    ASSERT_EQ(pool->particleDecalDataIndex, 1);
    const Vec3 offset = at - body->transform().position();
    Step(30);
    const Vec3 shown = pool->decalParticleSystem->particles()[0].position;
    EXPECT_GT(glm::distance(shown, at), 0.5f) << "the plane flew on and took the splat along";
    EXPECT_NEAR(glm::distance(shown, body->transform().position()), glm::length(offset), 1e-3f);
    Collider& plane = *body->gameObject().GetComponent<Collider>();
    Collision hit(plane, plane, Vec3(0), {});
    body->OnCollisionEnter(hit);
    Step();
    EXPECT_EQ(pool->decalParticleSystem->particles()[0].position, TL_ParticleDecalPool::kOutOfSight) << "the splat goes with the plane";
}

class SimpleRotate : public testing::ShooterTest {};

TEST_F(SimpleRotate, ItTurnsAboutItsOwnUpAxisBy200DegreesASecond) {
    Ref<Transform> top;
    World([&] {
        GameObject& go = GameObject::Create("Top");
        // Tipped over onto its side: its own up is the world's east.
        go.transform().SetRotation(AngleAxis(-90, Vec3s::forward));
        go.AddComponent<TL_SimpleRotate>();
        top = Ref<Transform>(&go.transform());
    });
    ExpectNear(top->up(), Vec3(1, 0, 0));
    ExpectNear(top->forward(), Vec3(0, 0, 1));
    Step(27, 1.0 / 60.0);  // 0.45 s: 90 degrees
    ExpectNear(top->up(), Vec3(1, 0, 0));
    // A quarter turn about its own up (east) takes its forward from north to straight down.
    ExpectNear(top->forward(), Vec3(0, -1, 0));
    Time::SetTimeScale(0);
    Step(20);
    Time::SetTimeScale(1);
    ExpectNear(top->forward(), Vec3(0, -1, 0));
}

}  // namespace
}  // namespace pombo
