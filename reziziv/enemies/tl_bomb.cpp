/*
 * Launches a bomb on an arc to the world origin and ends it by touch, drop or timeout. Attack
 * takes the flight time and speed from ToOrigin and turns them into a velocity; it runs from Start
 * and again when TL_Jijo releases the bomb from the hand. The contact callbacks then either hand a
 * player to Touch or let the bomb fall.
 */
#include "reziziv/enemies/tl_bomb.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/physics3d/collider.h"
#include "reziziv/common/shooter_names.h"
#include "reziziv/hud/tlui_manager.h"
#include "reziziv/paint/tl_particle_container.h"

namespace pombo {

using namespace vexa;

BallisticThrow BallisticThrow::ToOrigin(Vec3 from) {
    const float d = std::sqrt(from.x * from.x + from.z * from.z);
    const float h = from.y;
    const float angle = kAngle * kDeg2Rad;
    BallisticThrow t;
    // At launch angle a the bomb falls h + d * tan(a) below its straight line, which equals
    // kHalfGravity * t * t. From (3, 2, 4), d is 5 and h is 2, so t is about 1.0 s and the speed
    // about 5.78. A start too far below the origin clamps to time 0 and speed 0.
    t.reachTime = std::sqrt(std::max(0.f, h + d * std::tan(angle)) / kHalfGravity);
    t.initialVel = t.reachTime > 0 ? d / (t.reachTime * std::cos(angle)) : 0.f;
    return t;
}

void TL_Bomb::Start() {
    if (!rb) rb = Ref<Rigidbody>(GetComponent<Rigidbody>());
    if (!particleContainer) particleContainer = Ref<TL_ParticleContainer>(GetComponent<TL_ParticleContainer>());
    Attack();
    vexa::Destroy(&gameObject(), kLifetime);
}

void TL_Bomb::Attack() {
    const Vec3 at = transform().position();
    const BallisticThrow t = BallisticThrow::ToOrigin(at);
    distanceX = std::sqrt(at.x * at.x + at.z * at.z);
    distanceY = at.y;
    reachTime = t.reachTime;
    initialVel = t.initialVel;
    transform().LookAt(Vec3(0, 0, 0));
    const Vec3 e = transform().localEulerAngles();
    // LookAt supplies the heading; its pitch is replaced by the fixed launch angle that ToOrigin
    // assumes.
    transform().SetLocalEulerAngles(Vec3(-BallisticThrow::kAngle, e.y, e.z));
    if (rb) rb->SetVelocity(transform().forward() * initialVel);
}

void TL_Bomb::OnTriggerEnter(Collider& other) {
    if (other.gameObject().CompareTag(reziziv::tags::kPlayer)) Touch(other.gameObject());
}

void TL_Bomb::OnCollisionEnter(Collision& collision) {
    GameObject& other = collision.gameObject();
    if (other.CompareTag(reziziv::tags::kPlayer)) {
        Touch(other);
        return;
    }
    // Cubes, other enemies and a bomb that has already hit are ignored, so they do not shorten the
    // flight.
    if (other.name().find("Cube") != std::string::npos || other.CompareTag(reziziv::tags::kEnemy) || done_) return;
    if (rb) rb->SetUseGravity(true);
    vexa::Destroy(&gameObject(), kDropLifetime);
}

void TL_Bomb::Touch(GameObject&) {
    // A trigger and a collision may both report the player; done_ makes the damage count once.
    if (done_) return;
    done_ = true;
    if (TLUI_Manager* hud = TLUI_Manager::instance.get()) hud->MakeDamage(kPlayerDamage);
    if (explotion) vexa::Destroy(&Instantiate(explotion, transform().position(), QuatIdentity()), 2.f);
    if (particleContainer) particleContainer->HideParticles();
    vexa::Destroy(&gameObject());
}

void TL_Bomb::DumpState(nlohmann::json& out) const {
    out["reachTime"] = reachTime;
    out["initialVel"] = initialVel;
}

}  // namespace pombo
