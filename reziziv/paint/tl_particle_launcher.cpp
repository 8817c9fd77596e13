/*
 * Runs a paint jet frame by frame: it works out how many drops the emitter's rate owes, adds them,
 * moves the live drops and sends each reported hit to ApplyParticleHit. Drops in flight keep
 * moving after the jet stops, because only the making of new ones depends on it emitting.
 */
#include "reziziv/paint/tl_particle_launcher.h"

#include "engine/core/time.h"
#include "reziziv/common/shooter_names.h"
#include "reziziv/paint/paint_particle_hit.h"

namespace pombo {

using namespace vexa;

void TL_ParticleLauncher::Start() {
    collisionEvents.clear();
    splatDecalPool = TL_ParticleDecalPool::instance;
}

void TL_ParticleLauncher::Update() {
    const float dt = Time::deltaTime();
    if (dt <= 0) return;
    Emit(dt);
    const float gravity = particleLauncher ? particleLauncher->main.gravityModifier * ParticleSystem::kGravity : 0.f;
    drops_.Move(dt, gravity, ignoredLayers, [this](GameObject& other, const ParticleCollisionEvent& event) {
        collisionEvents.assign(1, event);
        OnParticleCollision(other, event);
    });
}

void TL_ParticleLauncher::Emit(float dt) {
    ParticleSystem* jet = particleLauncher.get();
    if (!jet || !jet->isActiveAndEnabled() || !jet->isEmitting() || jet->emission.rateOverTime <= 0) {
        owed_ = 0;
        return;
    }
    // At 50 drops a second and a 0.03 s frame the debt is 1.5: one drop leaves and 0.5 carries
    // over.
    owed_ += jet->emission.rateOverTime * dt;
    const int due = static_cast<int>(owed_);
    owed_ -= static_cast<float>(due);
    drops_.Emit(*jet, due);
}

void TL_ParticleLauncher::OnParticleCollision(GameObject& other, const ParticleCollisionEvent& event) {
    // The pool may not have been registered yet when Start ran, so an empty reference is looked up
    // again.
    if (!splatDecalPool) splatDecalPool = TL_ParticleDecalPool::instance;
    ApplyParticleHit(other, event, particleGradient, splatDecalPool.get(), {true, reziziv::damage::kAirbrush});
}

}  // namespace pombo
