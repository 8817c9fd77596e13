// The second paint emitter: Spawn throws its ten drops from where it is sent, and they paint the pool
// on the object named "Decals", whatever pool came last.
#include <gtest/gtest.h>

#include "engine/physics3d/box_collider.h"
#include "reziziv/common/shooter_names.h"
#include "reziziv/paint/splat_batch.h"
#include "reziziv/paint/tl_particle_decal_pool.h"
#include "reziziv/paint/tl_punta_particle.h"
#include "tests/reziziv/common/shooter_fixture.h"

namespace pombo {
namespace {

using namespace vexa;

// Checks that Spawn moves the emitter, throws a fixed number of drops from there, and that they
// paint the pool found by the name "Decals" and not the one held in the static instance. SetUp
// builds two pools in that order, a wall to catch the drops and an emitter that throws only when
// told to. The tests then let time run and compare the live drops with the slot index of the
// pools.
class PuntaParticle : public testing::ShooterTest {
protected:
    void SetUp() override {
        World([this] {
            decals = Pool("Decals");
            // A second pool made after it: the level's static pool is this one.
            other = Pool("OtherPool");
            GameObject& wall = GameObject::Create("Wall");
            wall.SetTag(reziziv::tags::kPaintable);
            wall.transform().SetPosition({0, 1, 4});
            // The wall is 0.5 deep and centred at z = 4, so its near face is at z = 3.75. The
            // width and height of 12 leave room for the spread of the cone.
            wall.AddComponent<BoxCollider>().SetSize({12, 12, 0.5f});
            GameObject& go = GameObject::Create("PuntaParticle");
            auto& ps = go.AddComponent<ParticleSystem>();
            // With this off and the emission rate at zero, the drops counted below can come only
            // from Spawn.
            ps.main.playOnAwake = false;
            ps.main.startSpeed = ParticleRange(4, 8);
            // From z = 1 the wall is 2.75 away, so even a drop flying straight ahead at the lowest
            // speed of 4 takes about 0.7 s, well within its life.
            ps.main.startLifetime = 2;
            ps.emission.rateOverTime = 0;
            ps.shape.axis = ParticleEmitAxis::Forward;
            ps.shape.angle = 20;
            emitter = Ref<TL_PuntaParticle>(&go.AddComponent<TL_PuntaParticle>());
            emitter->particles = Ref<ParticleSystem>(&ps);
            // With a single key there is only one colour to pick, so the test can compare it
            // exactly.
            emitter->particleGradient.keys = {Color::Green()};
        });
        Step();
    }
    // Gives each pool a batch of its own, so paint on one cannot show up on the other.
    static Ref<TL_ParticleDecalPool> Pool(const std::string& name) {
        GameObject& go = GameObject::Create(name);
        auto& pool = go.AddComponent<TL_ParticleDecalPool>();
        pool.decalParticleSystem = Ref<SplatBatch>(&go.AddComponent<SplatBatch>());
        return Ref<TL_ParticleDecalPool>(&pool);
    }
    Ref<TL_ParticleDecalPool> decals, other;
    Ref<TL_PuntaParticle> emitter;
};

TEST_F(PuntaParticle, SpawnThrowsTenDropsFromThereThatPaintTheWallOnThePoolNamedDecals) {
    // The test proves something only while the static instance is the other pool; otherwise both
    // ways of finding a pool would lead to the same one.
    ASSERT_EQ(TL_ParticleDecalPool::instance.get(), other.get());
    ASSERT_EQ(TL_PuntaParticle::instance.get(), emitter.get());
    EXPECT_EQ(emitter->liveDrops(), 0) << "nothing is thrown until it is sent";
    emitter->Spawn({0, 1, 1}, QuatIdentity());
    EXPECT_EQ(emitter->transform().position(), Vec3(0, 1, 1));
    EXPECT_EQ(emitter->liveDrops(), TL_PuntaParticle::kSpawnCount);
    StepSeconds(1.5);
    // Only 1.5 s of a 2 s life have passed, so the drops ended by hitting the wall and not by age.
    EXPECT_EQ(emitter->liveDrops(), 0);
    EXPECT_EQ(decals->particleDecalDataIndex, TL_PuntaParticle::kSpawnCount) << "every drop met the wall";
    EXPECT_EQ(other->particleDecalDataIndex, 0);
    for (int i = 0; i < TL_PuntaParticle::kSpawnCount; ++i) {
        const TL_ParticleDecalData& d = decals->particleData[static_cast<size_t>(i)];
        EXPECT_NEAR(d.position.z, 3.75f, 1e-3f) << "on the wall's near face";
        EXPECT_EQ(d.color, Color::Green());
    }
}

TEST_F(PuntaParticle, SentAgainItThrowsFromItsNewPlace) {
    emitter->Spawn({0, 1, 1}, QuatIdentity());
    // Turned round, it throws away from the wall: nothing more lands there.
    emitter->Spawn({0, 1, 0}, AngleAxis(180, Vec3s::up));
    // No time passes between the two calls, so the second throw adds to the first and does not
    // replace it.
    EXPECT_EQ(emitter->liveDrops(), 2 * TL_PuntaParticle::kSpawnCount);
    // Longer than a drop's 2 s life, so those that fly away from the wall are finished too.
    StepSeconds(2.5);
    // The first ten still reach the wall although their emitter has since moved and turned.
    EXPECT_EQ(decals->particleDecalDataIndex, TL_PuntaParticle::kSpawnCount);
}

}  // namespace
}  // namespace pombo
