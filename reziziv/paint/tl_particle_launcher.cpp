#include "reziziv/paint/tl_particle_launcher.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics3d/physics3d.h"
#include "reziziv/common/shooter_names.h"
#include "reziziv/enemies/tl_enemy.h"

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
    MoveDrops(dt);
}

void TL_ParticleLauncher::Emit(float dt) {
    ParticleSystem* jet = particleLauncher.get();
    if (!jet || !jet->isActiveAndEnabled() || !jet->isEmitting() || jet->emission.rateOverTime <= 0) {
        owed_ = 0;
        return;
    }
    owed_ += jet->emission.rateOverTime * dt;
    const Transform& from = jet->transform();
    const Vec3 axis = jet->shape.axis == ParticleEmitAxis::Forward ? from.forward() : from.up();
    while (owed_ >= 1.f) {
        owed_ -= 1.f;
        // A direction inside the jet's cone.
        const float spread = jet->shape.angle * std::sqrt(Random::Value());
        Vec3 side = glm::cross(axis, Random::OnUnitSphere());
        if (glm::length(side) < 1e-4f) side = glm::cross(axis, std::fabs(axis.y) < 0.9f ? Vec3s::up : Vec3s::right);
        const Quat turn = AngleAxis(spread, glm::normalize(side));
        Drop d;
        d.position = from.position();
        d.velocity = (turn * axis) * jet->main.startSpeed.Pick();
        d.lifetime = jet->main.startLifetime.Pick();
        drops_.push_back(d);
    }
}

void TL_ParticleLauncher::MoveDrops(float dt) {
    const float gravity = particleLauncher ? particleLauncher->main.gravityModifier * ParticleSystem::kGravity : 0.f;
    const int mask = Physics3D::kAllLayers & ~ignoredLayers;
    size_t kept = 0;
    for (size_t i = 0; i < drops_.size(); ++i) {
        Drop d = drops_[i];
        d.age += dt;
        d.velocity.y -= gravity * dt;
        const Vec3 step = d.velocity * dt;
        const float length = glm::length(step);
        RaycastHit hit;
        if (length > 0 && Physics3D::Raycast(Ray(d.position, step / length), length, mask, hit, QueryTriggerInteraction::Ignore) &&
            hit.gameObject) {
            ParticleCollisionEvent event{hit.point, hit.normal};
            collisionEvents.assign(1, event);
            OnParticleCollision(*hit.gameObject, event);
            continue;
        }
        d.position += step;
        if (d.age < d.lifetime) drops_[kept++] = d;
    }
    drops_.resize(kept);
}

void TL_ParticleLauncher::OnParticleCollision(GameObject& other, const ParticleCollisionEvent& event) {
    const std::string& tag = other.tag();
    if (tag == reziziv::tags::kPaintable || tag == reziziv::tags::kDynamic) {
        if (!splatDecalPool) splatDecalPool = TL_ParticleDecalPool::instance;
        if (TL_ParticleDecalPool* pool = splatDecalPool.get()) pool->ParticleHit(event, particleGradient, &other, tag);
    }
    if (tag == reziziv::tags::kEnemy) TL_Enemy::DamageObject(other, reziziv::damage::kAirbrush);
}

}  // namespace pombo
