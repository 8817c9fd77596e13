/*
 * Throws a fixed number of paint drops on demand and follows them to their hits. Spawn places the
 * emitter and fills drops_, Update moves them while there are some left, and each reported hit
 * goes to ApplyParticleHit with this emitter's own damage.
 */
#include "reziziv/paint/tl_punta_particle.h"

#include "engine/core/time.h"
#include "reziziv/common/shooter_names.h"
#include "reziziv/paint/paint_particle_hit.h"

namespace pombo {

using namespace vexa;

void TL_PuntaParticle::Awake() { instance = Ref<TL_PuntaParticle>(this); }

void TL_PuntaParticle::Start() {
    collisionEvents.clear();
    // The pool is found by object name rather than through its static instance, and is not looked
    // up again on a hit.
    if (GameObject* decals = GameObject::Find(kPoolObject)) splatDecalPool = Ref<TL_ParticleDecalPool>(decals->GetComponent<TL_ParticleDecalPool>());
    if (!particles) particles = Ref<ParticleSystem>(gameObject().GetComponent<ParticleSystem>());
}

void TL_PuntaParticle::Spawn(Vec3 pos, Quat rot) {
    transform().SetPosition(pos);
    transform().SetRotation(rot);
    ParticleSystem* emitter = particles.get();
    if (!emitter) return;
    emitter->Emit(kSpawnCount);
    // Update moves and tests these drops, not the emitter's own particles, so both need the same
    // count.
    drops_.Emit(*emitter, kSpawnCount);
}

void TL_PuntaParticle::Update() {
    const float dt = Time::deltaTime();
    if (dt <= 0 || drops_.count() == 0) return;
    const float gravity = particles ? particles->main.gravityModifier * ParticleSystem::kGravity : 0.f;
    drops_.Move(dt, gravity, ignoredLayers, [this](GameObject& other, const ParticleCollisionEvent& event) {
        collisionEvents.assign(1, event);
        OnParticleCollision(other, event);
    });
}

void TL_PuntaParticle::OnParticleCollision(GameObject& other, const ParticleCollisionEvent& event) {
    ApplyParticleHit(other, event, particleGradient, splatDecalPool.get(), {false, reziziv::damage::kPaintParticle});
}

}  // namespace pombo
