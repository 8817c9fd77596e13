/*
 * Supplies the turning and the default shots that the derived weapons reuse or replace. Pointer
 * and ResetView choose the target, and Update applies it through Aim and Rotate. Both default
 * shots create their projectile with Fire, give it a velocity and schedule its destruction.
 */
#include "reziziv/weapons/tl_weapon.h"

#include <nlohmann/json.hpp>

#include "engine/core/time.h"
#include "engine/physics3d/rigidbody.h"

namespace pombo {

using namespace vexa;

void TL_Weapon::Rotate() {
    // A share of the remaining turn, not a fixed angle: at 0.02 s per frame it is 0.2, so the
    // motion slows as it nears the target.
    const float t = kTurnRate * Time::deltaTime();
    if (lookSky) {
        transform().SetLocalRotation(Slerp(transform().localRotation(), QuatIdentity(), t));
        return;
    }
    const Vec3 to = lookPos - transform().position();
    // A target at the weapon's own position gives no direction to look in, so the rotation is
    // kept.
    if (glm::length(to) < 1e-4f) return;
    transform().SetRotation(Slerp(transform().rotation(), LookRotation(to), t));
}

Vec3 TL_Weapon::MuzzlePosition() const { return bulletSpawn ? bulletSpawn->position() : transform().position(); }

Quat TL_Weapon::MuzzleRotation() const { return bulletSpawn ? bulletSpawn->rotation() : transform().rotation(); }

GameObject* TL_Weapon::Fire(Quat rotation) {
    // A missing prefab counts no shot; callers must test for null.
    if (!bulletPrefab) return nullptr;
    ++shots_;
    return &Instantiate(bulletPrefab, MuzzlePosition(), rotation);
}

void TL_Weapon::Shoot() {
    GameObject* shot = Fire(transform().rotation());
    if (!shot) return;
    if (auto* rb = shot->GetComponent<Rigidbody>()) {
        if (!useGravity) rb->SetUseGravity(false);
        rb->SetVelocity(transform().forward() * fireSpeed);
    }
    // At the default speed of 20, an unhindered shot covers about 20 units in this one second.
    vexa::Destroy(shot, kShotLifetime);
}

void TL_Weapon::VRShoot() {
    GameObject* shot = Fire(QuatIdentity());
    if (!shot) return;
    if (auto* rb = shot->GetComponent<Rigidbody>()) {
        rb->SetUseGravity(false);
        rb->SetVelocity(shot->transform().forward() * fireSpeed);
    }
    vexa::Destroy(shot, kVrShotLifetime);
}

void TL_Weapon::DumpState(nlohmann::json& out) const {
    out["lookSky"] = lookSky;
    out["shots"] = shots_;
}

}  // namespace pombo
