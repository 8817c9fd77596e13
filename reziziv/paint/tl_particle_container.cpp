/*
 * Makes splats follow a moving object. The pool hands a slot number to GetNewParticle, which pins
 * an empty anchor under this object; LateUpdate then writes the anchors' world poses back into
 * those slots and redraws the pool. HideParticles ends this by setting isDead, which nothing here
 * clears again.
 */
#include "reziziv/paint/tl_particle_container.h"

#include "reziziv/paint/tl_particle_decal_pool.h"

namespace pombo {

using namespace vexa;

TL_ParticleDecalPool* TL_ParticleContainer::Pool() {
    if (!particlePool) particlePool = TL_ParticleDecalPool::instance;
    return particlePool.get();
}

void TL_ParticleContainer::Start() { Pool(); }

void TL_ParticleContainer::GetNewParticle(int index, Vec3 pos, Vec3 normal) {
    Quat facing = glm::length(normal) > 1e-6f ? LookRotation(normal) : QuatIdentity();
    // The slot's own turn about the normal rides along.
    if (TL_ParticleDecalPool* pool = Pool(); pool && index >= 0 && index < static_cast<int>(pool->particleData.size()))
        facing = QuatFromEuler(pool->particleData[static_cast<size_t>(index)].rotation);
    // The pool can still hand slots to a dead container. They go out of sight at once, so no splat
    // hangs where the object used to be.
    if (isDead) {
        if (TL_ParticleDecalPool* pool = Pool()) pool->MoveParticle(index, TL_ParticleDecalPool::kOutOfSight, EulerFromQuat(facing));
        return;
    }
    GameObject& anchor = GameObject::Create("SplatAnchor", &transform());
    // The pose is set in world space after parenting, so the anchor starts exactly at the hit and
    // then inherits the object's motion.
    anchor.transform().SetPosition(pos);
    anchor.transform().SetRotation(facing);
    hasParticle = true;
    particleData.push_back({Ref<Transform>(&anchor.transform()), pos, EulerFromQuat(facing), index});
}

void TL_ParticleContainer::LateUpdate() {
    if (!hasParticle || isDead) return;
    TL_ParticleDecalPool* pool = Pool();
    if (!pool) return;
    for (const auto& d : particleData)
        if (d.obj) pool->MoveParticle(d.particleIndex, d.obj->position(), d.obj->eulerAngles());
    pool->DisplayParticles();
}

void TL_ParticleContainer::HideParticles() {
    hasParticle = false;
    isDead = true;
    TL_ParticleDecalPool* pool = Pool();
    if (!pool) return;
    for (const auto& d : particleData)
        pool->MoveParticle(d.particleIndex, TL_ParticleDecalPool::kOutOfSight, d.obj ? d.obj->eulerAngles() : d.rotation);
}

void TL_ParticleContainer::OnDestroy() {
    // An object that goes takes its splats with it at once.
    if (isDead) return;
    HideParticles();
    // HideParticles only edits the pool's arrays, so the batch needs this refresh to drop the
    // splats from view.
    if (TL_ParticleDecalPool* pool = particlePool.get()) pool->DisplayParticles();
}

}  // namespace pombo
