// The splat pool: slots reused oldest first, splats sized and turned as they should be, splats on a
// moving object following it and vanishing with it.
#include <gtest/gtest.h>

#include <cmath>

#include "reziziv/paint/splat_batch.h"
#include "reziziv/paint/tl_particle_container.h"
#include "reziziv/paint/tl_particle_decal_pool.h"
#include "tests/reziziv/common/shooter_fixture.h"

namespace pombo {
namespace {

using namespace vexa;

// Drives the splat pool directly through BulletHit and ParticleHit, then checks both the pool's
// own records and the positions its SplatBatch is given to draw. The pool hands out a hundred
// slots in turn and starts again at the first. A splat that lands on an object with a
// TL_ParticleContainer is also recorded there by slot number, which is how it can follow that
// object and be hidden when the object goes. Following and hiding on destruction are checked after
// a step.
class DecalPool : public testing::ShooterTest {
protected:
    void SetUp() override {
        World([this] {
            GameObject& go = GameObject::Create("Decals");
            auto& batch = go.AddComponent<SplatBatch>();
            pool = Ref<TL_ParticleDecalPool>(&go.AddComponent<TL_ParticleDecalPool>());
            pool->decalParticleSystem = Ref<SplatBatch>(&batch);
            GameObject& monster = GameObject::Create("Monster");
            monster.transform().SetPosition({3, 0, 5});
            container = Ref<TL_ParticleContainer>(&monster.AddComponent<TL_ParticleContainer>());
        });
        Step();
    }
    // Reads the drawn particle and not the pool's record, so a splat that was stored but never
    // passed on to the batch would fail here.
    Vec3 Shown(int slot) const { return pool->decalParticleSystem->particles()[static_cast<size_t>(slot)].position; }

    Ref<TL_ParticleDecalPool> pool;
    Ref<TL_ParticleContainer> container;
};

TEST_F(DecalPool, TheHundredAndFirstSplatTakesTheOldestSlot) {
    // Every splat gets its own x, from 1 to 100, so a position tells which hit fills a slot: slot
    // 0 shows x = 1 and slot 1 shows x = 2.
    for (int i = 0; i < 100; ++i) pool->BulletHit(nullptr, Vec3(1 + i, 0, 2), Vec3(0, 1, 0), Color::Red());
    // The index rests one past the last slot; it wraps only when the next splat arrives, which
    // then writes slot 0 and leaves the index at 1.
    EXPECT_EQ(pool->particleDecalDataIndex, 100);
    EXPECT_EQ(Shown(0), Vec3(1, 0, 2));
    pool->BulletHit(nullptr, Vec3(-7, 0, 9), Vec3(0, 1, 0), Color::Blue());
    EXPECT_EQ(Shown(0), Vec3(-7, 0, 9)) << "the first splat is replaced";
    EXPECT_EQ(Shown(1), Vec3(2, 0, 2)) << "the second stays";
    EXPECT_EQ(pool->particleDecalDataIndex, 1);
    EXPECT_EQ(pool->decalParticleSystem->particles()[0].startColor.b, 255);
}

TEST_F(DecalPool, SplatsAreSizedInRangeAndTurnedByWholeDegreesAboutTheirNormal) {
    // Sixty splats give the size and turn many chances to leave their range, and still fit in the
    // pool without reusing a slot.
    for (int i = 0; i < 60; ++i) pool->BulletHit(nullptr, Vec3(1, 0.1f * i, 4), Vec3(0, 0, -1), Color::Green());
    for (int i = 0; i < 60; ++i) {
        const TL_ParticleDecalData& d = pool->particleData[static_cast<size_t>(i)];
        EXPECT_GE(d.size, 0.2f);
        EXPECT_LE(d.size, 1.f);
        // A number equal to its own floor is whole.
        EXPECT_EQ(d.rotation.z, std::floor(d.rotation.z));
        EXPECT_GE(d.rotation.z, 0.f);
        EXPECT_LT(d.rotation.z, 360.f);
        // The splat faces along the normal whatever its turn.
        const Vec3 facing = QuatFromEuler(d.rotation) * Vec3s::forward;
        EXPECT_NEAR(facing.z, -1.f, 1e-4f);
    }
}

TEST_F(DecalPool, PaintAtTheWorldOriginLeavesNoSplat) {
    pool->BulletHit(nullptr, Vec3(0, 0, 0), Vec3(0, 1, 0), Color::Red());
    // Both ways into the pool have to skip a hit at exactly (0, 0, 0), so the index must not move
    // for either.
    pool->ParticleHit({Vec3(0, 0, 0), Vec3(0, 1, 0)}, {}, nullptr, reziziv::tags::kPaintable);
    EXPECT_EQ(pool->particleDecalDataIndex, 0);
}

TEST_F(DecalPool, SplatsOnAMovingMonsterFollowItAndVanishWithIt) {
    GameObject& monster = container->gameObject();
    // This takes slot 0, so the monster's splat below gets slot 1 and the two can be told apart.
    pool->BulletHit(nullptr, Vec3(9, 0, 9), Vec3(0, 1, 0), Color::Red());  // one on the floor
    pool->BulletHit(&monster, Vec3(3, 1, 4.5f), Vec3(0, 0, -1), Color::Blue());
    ASSERT_EQ(container->particleData.size(), 1u);
    ASSERT_EQ(container->particleData[0].particleIndex, 1);
    monster.transform().SetPosition({5, 0, 5});
    Step();
    // The monster went from x = 3 to x = 5, so the splat goes from (3, 1, 4.5) to (5, 1, 4.5).
    EXPECT_NEAR(glm::length(Shown(1) - Vec3(5, 1, 4.5f)), 0.f, 1e-4f) << "the splat moved with the monster";
    monster.transform().Rotate(Vec3(0, 90, 0), true);
    Step();
    // The splat's offset from the monster is (0, 1, -0.5). A quarter turn about up makes it (-0.5,
    // 1, 0), which added to (5, 0, 5) gives (4.5, 1, 5).
    EXPECT_NEAR(glm::length(Shown(1) - Vec3(4.5f, 1, 5)), 0.f, 1e-3f) << "and turned with it";
    EXPECT_EQ(Shown(0), Vec3(9, 0, 9)) << "the floor splat stays";
    vexa::Destroy(&monster);
    Step();
    EXPECT_EQ(Shown(1), TL_ParticleDecalPool::kOutOfSight);
    EXPECT_EQ(Shown(0), Vec3(9, 0, 9));
}

TEST_F(DecalPool, AHiddenContainerSendsNewSplatsOutOfSight) {
    container->HideParticles();
    pool->BulletHit(&container->gameObject(), Vec3(3, 1, 4.5f), Vec3(0, 0, -1), Color::Blue());
    // The splat still takes a slot, but it is drawn out of sight and the container keeps no record
    // of it.
    EXPECT_EQ(Shown(0), TL_ParticleDecalPool::kOutOfSight);
    EXPECT_TRUE(container->particleData.empty());
}

}  // namespace
}  // namespace pombo
