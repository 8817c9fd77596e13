// A walker on a real walkable surface: it walks up to the player, stops within reach and hits in a
// loop; a freeze stops its hits for the freeze time; a defeat gives creativity once.
#include <gtest/gtest.h>

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics3d/box_collider.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/primitives.h"
#include "reziziv/camera/tl_camera_movement.h"
#include "reziziv/enemies/tl_bear.h"
#include "reziziv/hud/tlui_manager.h"
#include "tests/reziziv/common/shooter_fixture.h"

namespace pombo {
namespace {

using namespace vexa;

// Plays one bear against a navigation surface, a camera rig and the HUD, and reads its hits from
// the HUD's creativity, which starts at 1 and loses 0.2 with each. SetUp places the bear nine
// units from the rig, and every test begins with WalkUp, which steps until the bear attacks. The
// waits after that are counted from this moment, so they depend on the attack times set here.
class Walker : public testing::ShooterTest {
protected:
    void SetUp() override {
        World([this] {
            GameObject& floor = GameObject::Create("Floor");
            floor.AddComponent<MeshFilter>().SetMesh(Primitives::Plane(4));
            // The floor has to reach as far as z = 9, or the bear's agent would have no surface to
            // stand on.
            floor.transform().SetLocalScale({3, 1, 3});
            floor.AddComponent<NavMeshSurface>();
            GameObject& rig = GameObject::Create("Camera");
            rig.transform().SetPosition({0, 1.6f, 0});
            rig.AddComponent<TL_CameraMovement>();
            hud = Ref<TLUI_Manager>(&GameObject::Create("HUD").AddComponent<TLUI_Manager>());
            hud->actualLevel = 2;  // no first-time tutorial
            GameObject& go = GameObject::Create("Bear");
            go.transform().SetPosition({0, 0, 9});
            go.SetTag(reziziv::tags::kEnemy);
            // Kinematic, so the agent moves the bear and gravity does not.
            go.AddComponent<Rigidbody>().SetIsKinematic(true);
            go.AddComponent<BoxCollider>().SetSize({0.8f, 1.2f, 0.8f});
            auto& agent = go.AddComponent<NavMeshAgent>();
            agent.SetSpeed(3.f);
            bear = Ref<TL_Bear>(&go.AddComponent<TL_Bear>());
            bear->nav = Ref<NavMeshAgent>(&agent);
            // Low enough for the single hit of 25 below to defeat it.
            bear->health = 20;
            // With the attack time below, hits fall 0.5 s after arrival and then every 1.5 s: at
            // 0.5, 2.0 and so on.
            bear->attackOffsetTime = 0.5f;
            bear->attackTime = 1.f;
        });
        Step();
    }
    // Walks until it stops within reach.
    void WalkUp() { ASSERT_TRUE(StepUntil([&] { return bear->attacking(); }, 600)); }

    Ref<TLUI_Manager> hud;
    Ref<TL_Bear> bear;
};

TEST_F(Walker, ABearWithinReachStopsAndHitsEveryOffsetPlusAttackTime) {
    WalkUp();
    EXPECT_LE(bear->distanceToPlayer, 4.f);
    EXPECT_GT(bear->distanceToPlayer, 3.f) << "it stopped at reach, not at the player";
    EXPECT_TRUE(bear->nav->isStopped());
    // Just short of the first hit at 0.5 s; the next wait goes just past it.
    StepSeconds(0.45);
    EXPECT_FLOAT_EQ(hud->creativity, 1.f);
    StepSeconds(0.1);
    EXPECT_FLOAT_EQ(hud->creativity, 0.8f);
    StepSeconds(1.45);  // 2.0 s: the second hit is due at 2.0
    EXPECT_NEAR(hud->creativity, 0.8f, 1e-5f);
    StepSeconds(0.1);
    EXPECT_NEAR(hud->creativity, 0.6f, 1e-5f);
}

TEST_F(Walker, AFreezeStopsTheHitsForFiveSecondsThenTheyComeBackWithoutWalking) {
    WalkUp();
    // After the first hit and well before the second at 2.0 s, so the freeze falls between two
    // hits.
    StepSeconds(0.6);
    ASSERT_NEAR(hud->creativity, 0.8f, 1e-5f);
    const Vec3 stoodAt = bear->transform().position();
    bear->Freeze();
    EXPECT_TRUE(bear->freezed);
    StepSeconds(4.9);
    EXPECT_NEAR(hud->creativity, 0.8f, 1e-5f) << "no hits while frozen";
    // 5.1 s since the freeze began, just past its five seconds.
    StepSeconds(0.2);
    EXPECT_FALSE(bear->freezed);
    // About 1.7 s after the thaw, a little over one 1.5 s round; 0.6 means that exactly one more
    // hit has landed.
    StepSeconds(1.6);
    EXPECT_NEAR(hud->creativity, 0.6f, 1e-5f) << "hitting again after the freeze";
    EXPECT_NEAR(glm::length(bear->transform().position() - stoodAt), 0.f, 0.05f) << "without walking";
}

TEST_F(Walker, ADefeatWhileFrozenUnfreezesGivesCreativityOnceAndRemovesTheBear) {
    WalkUp();
    StepSeconds(0.6);
    bear->Freeze();
    bear->TakeDamage(25);
    EXPECT_TRUE(bear->murio);
    EXPECT_FALSE(bear->freezed);
    EXPECT_NEAR(hud->creativity, 1.f, 1e-5f) << "0.8 plus the 0.2 reward";
    bear->TakeDamage(25);
    // Leaves 1.0 - 0.5 = 0.5; a second reward added on top would leave 0.7.
    hud->MakeDamage(0.5f);
    EXPECT_NEAR(hud->creativity, 0.5f, 1e-5f) << "the reward came once";
    // A whole round of hits, while the defeated bear is still in the scene.
    StepSeconds(1.5);
    EXPECT_NEAR(hud->creativity, 0.5f, 1e-5f) << "a defeated bear hits no more";
    // 2.7 s after the defeat.
    StepSeconds(1.2);
    EXPECT_FALSE(bear) << "gone after its 2.5 s";
}

}  // namespace
}  // namespace pombo
