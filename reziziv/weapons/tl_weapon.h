#pragma once
// The base of the four paint weapons: it turns toward what the view centre looks at (or back to rest
// when nothing is aimed at), and a shot creates the weapon's projectile at the muzzle.
#include "engine/core/game_object.h"

namespace pombo {

class TL_Weapon : public vexa::Component {
public:
    static constexpr float kTurnRate = 10.f;
    static constexpr float kShotLifetime = 1.f;
    static constexpr float kVrShotLifetime = 1.5f;

    float fireRate = 0.3f;
    float damage = 0;
    float fireSpeed = 20.f;
    bool useGravity = false;
    vexa::Template bulletPrefab;
    vexa::Ref<vexa::Transform> bulletSpawn;
    vexa::Vec3 lookPos{0, 0, 0};
    bool lookSky = true;

    virtual void Rotate();
    virtual void Shoot();
    virtual void Released() {}
    virtual void VRShoot();

    void Pointer(vexa::Vec3 point) {
        lookSky = false;
        lookPos = point;
    }
    void ResetView() { lookSky = true; }

    void Update() override { Aim(); }
    void DumpState(nlohmann::json& out) const override;

    int shots() const { return shots_; }

protected:
    // The frame's aim step; the airbrush keeps the holder's orientation instead.
    virtual void Aim() { Rotate(); }
    vexa::Vec3 MuzzlePosition() const;
    vexa::Quat MuzzleRotation() const;
    // A projectile at the muzzle, counted as a shot.
    vexa::GameObject* Fire(vexa::Quat rotation);
    int shots_ = 0;
};

}  // namespace pombo
