// The sticker: it rides on the monster it hits and hurts it once; on the floor it stays, shrinks from
// 2.5 s and is gone at 6.5 s.
#include <gtest/gtest.h>

#include "engine/physics3d/box_collider.h"
#include "engine/physics3d/rigidbody.h"
#include "reziziv/enemies/tl_bear.h"
#include "reziziv/paint/tl_sticker.h"
#include "tests/reziziv/common/shooter_fixture.h"

namespace pombo {
namespace {

using namespace vexa;

// Delivers collisions by hand to a sticker and follows what becomes of it. On a monster it deals
// its damage, becomes a child of the monster and moves with it; on the floor it gets no parent,
// holds its place, shrinks and is destroyed. In both cases its body turns kinematic, so physics no
// longer pushes it. SetUp gives the objects one step before the first hit.
class Sticker : public testing::ShooterTest {
protected:
    void SetUp() override {
        World([this] {
            GameObject& monster = GameObject::Create("Bear");
            monster.SetTag(reziziv::tags::kEnemy);
            monster.transform().SetPosition({0, 0, 6});
            monster.AddComponent<Rigidbody>().SetIsKinematic(true);
            monsterBody = Ref<Collider>(&monster.AddComponent<BoxCollider>());
            bear = Ref<TL_Bear>(&monster.AddComponent<TL_Bear>());
            bear->health = 100;
            GameObject& floor = GameObject::Create("Floor");
            floor.SetTag(reziziv::tags::kPaintable);
            floorBody = Ref<Collider>(&floor.AddComponent<BoxCollider>());
            GameObject& go = GameObject::Create("Sticker");
            go.transform().SetPosition({0, 0.5f, 5.4f});
            body = Ref<Rigidbody>(&go.AddComponent<Rigidbody>());
            self = Ref<Collider>(&go.AddComponent<BoxCollider>());
            sticker = Ref<TL_Sticker>(&go.AddComponent<TL_Sticker>());
        });
        Step();
    }
    // Calls the handler directly, so the moment of the hit is exact and the timings below count
    // from it. The contact is put at the sticker's own position.
    void HitOn(Collider& what) {
        Collision collision(what, *self, Vec3(0), {ContactPoint{sticker->transform().position(), Vec3(0, 0, -1), 0}});
        sticker->OnCollisionEnter(collision);
    }

    Ref<Collider> monsterBody, floorBody, self;
    Ref<TL_Bear> bear;
    Ref<Rigidbody> body;
    Ref<TL_Sticker> sticker;
};

TEST_F(Sticker, ItRidesOnTheMonsterItHitsAndHurtsItOnce) {
    HitOn(*monsterBody);
    EXPECT_FLOAT_EQ(bear->health, 90);
    EXPECT_EQ(sticker->transform().parent(), &bear->transform());
    // A body still driven by physics would drift or fall away from the parent it is meant to ride
    // on.
    EXPECT_TRUE(body->isKinematic());
    EXPECT_TRUE(self->isTrigger());
    HitOn(*monsterBody);
    EXPECT_FLOAT_EQ(bear->health, 90) << "a sticker collides once";
    // Taken after the sticker has attached, so it is the offset that must stay the same when the
    // bear moves.
    const Vec3 offset = sticker->transform().position() - bear->transform().position();
    bear->transform().SetPosition({2, 0, 4});
    Step(3);
    EXPECT_NEAR(glm::length(sticker->transform().position() - (Vec3(2, 0, 4) + offset)), 0.f, 1e-3f);
}

TEST_F(Sticker, OnTheFloorItStaysShrinksFromTwoAndAHalfSecondsAndGoesAtSixAndAHalf) {
    HitOn(*floorBody);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(sticker->transform().parent());
    const Vec3 where = sticker->transform().position();
    // The waits add up to 2.4, 4.5, 6.4 and 6.6 s after the hit, which puts a check on each side
    // of the start of the shrink and of the end.
    StepSeconds(2.4);
    EXPECT_EQ(sticker->transform().localScale(), Vec3(1));
    StepSeconds(2.1);  // 4.5 s: half way through the shrink
    // The shrink runs for 4 s from 2.5 s, so at 4.5 s the scale is 1 - 2 / 4 = 0.5. The tolerance
    // of 0.02 allows about 0.08 s of frame rounding.
    EXPECT_NEAR(sticker->transform().localScale().x, 0.5f, 0.02f);
    EXPECT_EQ(sticker->transform().position(), where);
    StepSeconds(1.9);
    // At 6.4 s the sticker is tiny but must still exist.
    EXPECT_TRUE(sticker);
    StepSeconds(0.2);
    EXPECT_FALSE(sticker) << "gone 6.5 s after landing";
}

}  // namespace
}  // namespace pombo
