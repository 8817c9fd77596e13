// What each paint hit does by the tag of what it hits: the damage it deals, the splat it leaves, and
// whether the projectile goes.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics3d/box_collider.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/physics3d/sphere_collider.h"
#include "reziziv/enemies/tl_bear.h"
#include "reziziv/paint/splat_batch.h"
#include "reziziv/paint/tl_mini_punta_loca.h"
#include "reziziv/paint/tl_particle_decal_pool.h"
#include "reziziv/paint/tl_particle_launcher.h"
#include "reziziv/paint/tl_punta_loca.h"
#include "reziziv/paint/tl_punta_particle.h"
#include "reziziv/paint/tl_splat_on_collision.h"
#include "reziziv/paint/tl_sticker.h"
#include "tests/reziziv/common/shooter_fixture.h"
#include "tests/support/case_names.h"

namespace pombo {
namespace {

using namespace vexa;
namespace tags = reziziv::tags;

// Plays a table of paint hits against a tagged target: SetUp builds the splat pool and the target,
// Hit makes one projectile and passes a hand-built contact straight to its collision handler, and
// the test then reads the monster's lost health, the pool's slot index and whether the projectile
// still exists. The pool and target must have had a step before the hit. Two further tests cover a
// monster tag with no monster component behind it, and a marker tip that has not been fired yet.
enum class Shot { MarkerTip, MiniTip, Sticker, AirbrushDrop, PaintParticle, CollectedParticle };

struct HitCase {
    const char* name;
    Shot shot;
    const char* tag;
    // Health the target must lose out of 100. It is compared only on monster rows, because the
    // other targets have no health to read.
    float damage;
    // Compared with the pool's slot index, which equals the number of splats because the pool is
    // new and a hit adds at most one.
    int splats;
    // True when the projectile must no longer exist one step after the hit.
    bool shotGoes;
};

// gtest finds this through argument-dependent lookup, so it has to stay in the namespace of
// HitCase; without it a failing case would be printed as raw bytes.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

// Each row gives shot, tag, damage, splats and whether the shot goes. AirbrushOnMonster, for
// example, must leave the bear at 96 health, the slot index at 0 and the shot object alive. The
// same tag can give different results by shot: on a kDynamic target the mini tip and the airbrush
// leave a splat, while the paint particle leaves none.
const HitCase kHits[] = {
    {"MarkerTipOnMonster", Shot::MarkerTip, tags::kEnemy, 30, 0, true},
    {"MarkerTipOnWall", Shot::MarkerTip, tags::kPaintable, 0, 0, true},
    {"MarkerTipPassesRespawn", Shot::MarkerTip, tags::kRespawn, 0, 0, false},
    {"MiniTipOnMonster", Shot::MiniTip, tags::kEnemy, 5, 0, false},
    {"MiniTipOnWall", Shot::MiniTip, tags::kPaintable, 0, 1, false},
    {"MiniTipOnBomb", Shot::MiniTip, tags::kDynamic, 0, 1, false},
    {"StickerOnMonster", Shot::Sticker, tags::kEnemy, 10, 0, false},
    {"StickerOnWall", Shot::Sticker, tags::kPaintable, 0, 0, false},
    {"AirbrushOnMonster", Shot::AirbrushDrop, tags::kEnemy, 4, 0, false},
    {"AirbrushOnWall", Shot::AirbrushDrop, tags::kPaintable, 0, 1, false},
    {"AirbrushOnBomb", Shot::AirbrushDrop, tags::kDynamic, 0, 1, false},
    {"AirbrushOnRespawn", Shot::AirbrushDrop, tags::kRespawn, 0, 0, false},
    {"PaintParticleOnMonster", Shot::PaintParticle, tags::kEnemy, 5, 0, false},
    {"PaintParticleOnWall", Shot::PaintParticle, tags::kPaintable, 0, 1, false},
    {"PaintParticleLeavesBombsBare", Shot::PaintParticle, tags::kDynamic, 0, 0, false},
    {"CollectedParticleOnMonster", Shot::CollectedParticle, tags::kEnemy, 0, 0, false},
    {"CollectedParticleOnWall", Shot::CollectedParticle, tags::kPaintable, 0, 0, false},
};

// The parameter comes in through WithParamInterface because the fixture already inherits gtest's
// Test through ShooterTest; TestWithParam would bring in a second copy of that base.
class DamageByTag : public testing::ShooterTest, public ::testing::WithParamInterface<HitCase> {
protected:
    void SetUp() override {
        World([this] {
            GameObject& decals = GameObject::Create("Decals");
            pool = Ref<TL_ParticleDecalPool>(&decals.AddComponent<TL_ParticleDecalPool>());
            pool->decalParticleSystem = Ref<SplatBatch>(&decals.AddComponent<SplatBatch>());
            GameObject& target = GameObject::Create("Target");
            target.transform().SetPosition({0, 0, 5});
            target.SetTag(GetParam().tag);
            target.AddComponent<Rigidbody>().SetIsKinematic(true);
            targetCollider = Ref<Collider>(&target.AddComponent<BoxCollider>());
            // Building a std::string makes this compare the text of the tags and not their
            // addresses. On the other rows bear stays null, which is how the test body knows there
            // is no health to check.
            if (std::string(GetParam().tag) == tags::kEnemy) bear = Ref<TL_Bear>(&target.AddComponent<TL_Bear>());
            if (bear) bear->health = 100;
        });
        // One step lets the new components start before the hit is delivered.
        Step();
    }

    // A shot of the case's kind, hitting the target at (0, 0.5, 4.5) head on.
    void Hit() {
        const Vec3 point(0, 0.5f, 4.5f), normal(0, 0, -1);
        GameObject& shot = GameObject::Create("Shot");
        shot.transform().SetPosition(point + Vec3(0, 0, -0.1f));
        shot.AddComponent<Rigidbody>();
        Collider& self = shot.AddComponent<SphereCollider>();
        // The collision is described from the shot's side: the target's collider comes first, the
        // shot's own second, and the normal points back along -z towards the shot.
        Collision collision(*targetCollider, self, Vec3(0, 0, -10), {ContactPoint{point, normal, 0}});
        // Kept so that the test can ask later whether the object survived; a plain reference could
        // not tell.
        shotRef = Ref<GameObject>(&shot);
        switch (GetParam().shot) {
        case Shot::MarkerTip: {
            auto& tip = shot.AddComponent<TL_PuntaLoca>();
            // An unfired tip ignores collisions, so without this call both the damage and the
            // removal expected by the marker rows would be missing.
            tip.ActivateTrail();
            tip.OnCollisionEnter(collision);
            break;
        }
        case Shot::MiniTip: shot.AddComponent<TL_MiniPuntaLoca>().OnCollisionEnter(collision); break;
        case Shot::Sticker: shot.AddComponent<TL_Sticker>().OnCollisionEnter(collision); break;
        case Shot::AirbrushDrop:
            shot.AddComponent<TL_ParticleLauncher>().OnParticleCollision(targetCollider->gameObject(), {point, normal});
            break;
        case Shot::PaintParticle: {
            // The emitter sits on an object of its own, so in this case the shot carries only its
            // body and collider.
            auto& emitter = GameObject::Create("PuntaParticle").AddComponent<TL_PuntaParticle>();
            Step();  // it finds its pool when it starts
            emitter.OnParticleCollision(targetCollider->gameObject(), {point, normal});
            break;
        }
        case Shot::CollectedParticle: {
            auto& collector = shot.AddComponent<TL_SplatOnCollision>();
            collector.OnParticleCollision(targetCollider->gameObject(), {point, normal});
            // A collected particle does no damage and leaves no splat, so the stored event is the
            // one sign that the handler ran at all.
            EXPECT_EQ(collector.collisionEvents.size(), 1u) << "it keeps the event";
            break;
        }
        }
    }

    Ref<TL_ParticleDecalPool> pool;
    Ref<Collider> targetCollider;
    Ref<TL_Bear> bear;
    Ref<GameObject> shotRef;
};

TEST_P(DamageByTag, AHitDealsItsKindsDamageAndPaintsWhereItShould) {
    const HitCase& c = GetParam();
    Hit();
    if (bear) {
        EXPECT_FLOAT_EQ(100 - bear->health, c.damage);
    }
    EXPECT_EQ(pool->particleDecalDataIndex, c.splats);
    // The removal is looked for only after a step, so a shot that is destroyed at the end of the
    // frame counts as gone.
    Step();
    // The Ref turns false once its object is destroyed, hence the negation.
    EXPECT_EQ(!shotRef, c.shotGoes);
}

INSTANTIATE_TEST_SUITE_P(Hits, DamageByTag, ::testing::ValuesIn(kHits), vexa::testing::ByName());

class MonsterTag : public testing::ShooterTest {};

TEST_F(MonsterTag, AnObjectTaggedAsAMonsterWithoutOneTakesNoDamageAndSaysSo) {
    GameObject* decoy = nullptr;
    World([&] {
        decoy = &GameObject::Create("Decoy");
        decoy->SetTag(tags::kEnemy);
    });
    // The tag alone is not enough: with no enemy component on the object the call returns false
    // and logs an error.
    EXPECT_FALSE(TL_Enemy::DamageObject(*decoy, 30));
    EXPECT_TRUE(Log::Contains(TL_Enemy::kNoEnemyError, LogLevel::Error));
}

TEST_F(MonsterTag, AMarkerTipDoesNothingUntilItIsFired) {
    Ref<TL_Bear> bear;
    Ref<Collider> body;
    World([&] {
        GameObject& go = GameObject::Create("Bear");
        go.SetTag(tags::kEnemy);
        body = Ref<Collider>(&go.AddComponent<BoxCollider>());
        bear = Ref<TL_Bear>(&go.AddComponent<TL_Bear>());
        bear->health = 100;
    });
    GameObject& shot = GameObject::Create("Tip");
    Collider& self = shot.AddComponent<SphereCollider>();
    auto& tip = shot.AddComponent<TL_PuntaLoca>();
    // The same collision is delivered twice below, so ActivateTrail is the only thing that differs
    // between the hit that is ignored and the hit that counts.
    Collision collision(*body, self, Vec3(0), {ContactPoint{Vec3(0, 0.5f, -0.5f), Vec3(0, 0, -1), 0}});
    tip.OnCollisionEnter(collision);
    EXPECT_FLOAT_EQ(bear->health, 100);
    EXPECT_EQ(tip.bursts(), 0);
    tip.ActivateTrail();
    tip.OnCollisionEnter(collision);
    // 100 less the marker's 30, the same damage as in the MarkerTipOnMonster row.
    EXPECT_FLOAT_EQ(bear->health, 70);
    EXPECT_EQ(tip.bursts(), 1);
}

}  // namespace
}  // namespace pombo
