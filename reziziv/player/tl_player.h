#pragma once
// The player: holds one weapon under the holder, fires it at its rate while the trigger is held,
// points it at what the view centre looks at, swaps weapons with a short animation, unlocks weapon
// buttons by the levels finished, shows the first-use hints, and throws the two super powers.
#include <array>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/physics3d/raycast_hit.h"
#include "engine/ui/button.h"

namespace pombo {

class TL_Weapon;

class TL_Player : public vexa::Component {
public:
    static constexpr float kAimDistance = 300.f;
    static constexpr float kMinAimDistance = 0.5f;
    static constexpr float kSwapOut = 0.35f;
    static constexpr float kSwapIn = 0.2f;
    static constexpr float kThrowForce = 500.f;

    vexa::RaycastHit hit;
    vexa::Ref<vexa::Animator> weaponChangeAnim;
    vexa::Ref<vexa::Transform> cameraView;
    vexa::Ref<vexa::Transform> weaponHolder;
    std::vector<vexa::Template> weaponPrefab;
    vexa::Ref<TL_Weapon> weaponScript;
    float fireRate = 0;
    float actualFireRateTime = 0;
    bool buttonPressed = false;
    bool canShoot = true;
    bool itsChangingWeapon = false;
    int actualWeapon = 0;
    std::array<vexa::Template, 2> superPowers;
    std::array<vexa::Ref<vexa::Button>, 2> weaponButtons;
    bool itsVR = false;
    vexa::Ref<vexa::GameObject> stickerTutGO;
    vexa::Ref<vexa::GameObject> markerTutGO;
    bool stickerTut = false;
    bool markerTut = false;
    // Layers the aim ray passes through (the player's own collider, the shots).
    int aimIgnoredLayers = 0;

    void ShootPress() { buttonPressed = true; }
    void ShootRelease();
    void ChangeWeapon(int index);
    void VRShoot();
    void GetWeaponParameters();
    void Lost();
    void SuperPower(int index);
    void BoligomaPower() { Throw(0); }
    void FashionPower() { Throw(1); }

    void Start() override;
    void Update() override;
    void DumpState(nlohmann::json& out) const override;

private:
    void CreateWeapon(int index);
    vexa::Sequence Swap(int index);
    void Aim();
    void Throw(int index);
};

}  // namespace pombo
