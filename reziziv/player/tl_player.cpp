/*
 * Holds the current weapon and turns the fire button, the camera's aim and weapon changes into
 * calls on it. Start picks the first weapon and sets up buttons and tutorials from saved progress.
 * Update fires at the weapon's rate while buttonPressed is set, then aims. ChangeWeapon starts the
 * Swap sequence, which replaces the weapon object while itsChangingWeapon keeps the view reset.
 * weaponScript can be empty, so its uses are guarded.
 */
#include "reziziv/player/tl_player.h"

#include <nlohmann/json.hpp>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics3d.h"
#include "engine/physics3d/rigidbody.h"
#include "reziziv/camera/tl_camera_movement.h"
#include "reziziv/common/shooter_names.h"
#include "reziziv/common/tl_sound_manager.h"
#include "reziziv/hud/tlui_manager.h"
#include "reziziv/level/tl_main_game.h"
#include "reziziv/weapons/tl_weapon.h"

namespace pombo {

using namespace vexa;
namespace names = reziziv;

namespace {
// Without a HUD the level counts as 1.
int LevelNow() {
    const TLUI_Manager* hud = TLUI_Manager::instance.get();
    return hud ? hud->actualLevel : 1;
}
}  // namespace

void TL_Player::Start() {
    const TL_MainGame* game = TL_MainGame::instance.get();
    itsVR = game && game->gameMode == names::kVr;
    const int level = LevelNow();
    // In VR the level picks the weapon, so level 3 gives index 2; otherwise play starts with index
    // 0.
    CreateWeapon(itsVR ? level - 1 : 0);
    const int reached = Prefs::GetInt(names::keys::kLevelReached);
    Log::Message("Nivel alcanzado: " + std::to_string(reached));
    if (reached == 1 && weaponButtons[0]) weaponButtons[0]->interactable = true;
    // Reaching level 2 or 3 unlocks all the buttons, level 1 only the first; other values leave
    // them as they were.
    if (reached == 2 || reached == 3)
        for (auto& button : weaponButtons)
            if (button) button->interactable = true;
    if (itsVR) return;
    // True means no sticker tutorial is pending: it was seen before, or this is not level 2. While
    // the panel shows, the flag stays false so that ChangeWeapon can complete it.
    if (Prefs::GetInt(names::keys::kStickerTut) != 0 || level != 2)
        stickerTut = true;
    else if (stickerTutGO)
        stickerTutGO->SetActive(true);
    if (Prefs::GetInt(names::keys::kMarkerTut) == 0 && level == 3) {
        if (markerTutGO) markerTutGO->SetActive(true);
    } else {
        markerTut = true;
    }
}

void TL_Player::CreateWeapon(int index) {
    if (index < 0 || index >= static_cast<int>(weaponPrefab.size()) || !weaponPrefab[static_cast<size_t>(index)]) return;
    GameObject& weapon = Instantiate(weaponPrefab[static_cast<size_t>(index)], transform().position(), QuatIdentity(), weaponHolder.get());
    // Zeroing the local pose after parenting makes the weapon sit exactly on the holder, whatever
    // world pose it was created with.
    weapon.transform().SetLocalPosition(Vec3(0));
    weapon.transform().SetLocalRotation(QuatIdentity());
    weaponScript = Ref<TL_Weapon>(weapon.GetComponent<TL_Weapon>());
    GetWeaponParameters();
}

void TL_Player::GetWeaponParameters() {
    // A weapon object without the script leaves the previous rate in force.
    if (weaponScript) fireRate = weaponScript->fireRate;
}

void TL_Player::Update() {
    if (canShoot && buttonPressed && weaponScript) {
        if (itsVR)
            weaponScript->VRShoot();
        else
            weaponScript->Shoot();
        canShoot = false;
        actualFireRateTime = 0;
    }
    actualFireRateTime += Time::deltaTime();
    // With a fireRate of 0.25 and 0.1 s frames, the timer passes the limit on its third step,
    // counting the firing frame, and the next shot comes one frame later. Space is read further
    // down, so a press fires on the next frame at the earliest.
    if (actualFireRateTime >= fireRate && buttonPressed) canShoot = true;
    Aim();
    const Input& input = Engine::current().input();
    if (input.GetKeyDown(Key::Space)) buttonPressed = true;
    if (input.GetKeyUp(Key::Space)) ShootRelease();
}

void TL_Player::Aim() {
    TL_Weapon* weapon = weaponScript.get();
    if (!cameraView) return;
    const Ray ray(cameraView->position(), cameraView->forward());
    const bool found = Physics3D::Raycast(ray, kAimDistance, Physics3D::kAllLayers & ~aimIgnoredLayers, hit,
                                          QueryTriggerInteraction::Ignore);
    // Nothing in range, or a swap under way, returns the weapon to its rest view.
    if (!found || itsChangingWeapon) {
        if (weapon) weapon->ResetView();
        return;
    }
    // These cases leave the weapon's aim as it was, without a reset: a hit too close to the
    // camera, and below, a bullet or a kRespawn object crossing the ray.
    if (!weapon || hit.distance < kMinAimDistance || !hit.gameObject) return;
    if (hit.gameObject->CompareTag(names::tags::kBullet) || hit.gameObject->CompareTag(names::tags::kRespawn)) return;
    weapon->Pointer(hit.point);
}

void TL_Player::ShootRelease() {
    buttonPressed = false;
    if (weaponScript) weaponScript->Released();
}

void TL_Player::VRShoot() {
    if (weaponScript) weaponScript->VRShoot();
}

void TL_Player::Lost() {
    Log::Message("Shoot Release");
    ShootRelease();
}

void TL_Player::ChangeWeapon(int index) {
    Log::Message("Cambiando arma de index: " + std::to_string(index) + " con el index actual de: " + std::to_string(actualWeapon));
    // Choosing the weapon already selected must not start a second swap.
    if (index == actualWeapon) return;
    if (index < 0 || index >= static_cast<int>(weaponPrefab.size())) {
        Log::Warning("no weapon number " + std::to_string(index));
        return;
    }
    if (weaponChangeAnim) weaponChangeAnim->SetTrigger("Change");
    itsChangingWeapon = true;
    StartSequence(Swap(index), "Swap");
    // The selection changes at once, but the old object is destroyed only after kSwapOut, so for
    // that time the two differ.
    actualWeapon = index;
    if (TL_SoundManager* sounds = TL_SoundManager::instance.get()) sounds->ChangeWeapon();
    if (itsVR) return;
    // Choosing weapon 1 while its tutorial is pending saves it as seen and hides the panel; weapon
    // 2 does the same for the marker.
    if (index == 1 && !stickerTut) {
        Prefs::SetInt(names::keys::kStickerTut, 1);
        if (stickerTutGO) stickerTutGO->SetActive(false);
    }
    if (index == 2 && !markerTut) {
        Prefs::SetInt(names::keys::kMarkerTut, 1);
        if (markerTutGO) markerTutGO->SetActive(false);
    }
}

Sequence TL_Player::Swap(int index) {
    co_await Wait(kSwapOut);
    if (weaponHolder) {
        // The list is copied first, so the loop does not depend on the holder's own list while
        // children are being destroyed.
        const std::vector<Transform*> old = weaponHolder->children();
        for (Transform* child : old) vexa::Destroy(&child->gameObject());
    }
    CreateWeapon(index);
    co_await Wait(kSwapIn);
    // Aiming resumes only now, kSwapIn seconds after the new weapon was created.
    itsChangingWeapon = false;
}

// The HUD decides whether a power may be used, so without one nothing happens. An index other than
// 0 or 1 has no effect.
void TL_Player::SuperPower(int index) {
    TLUI_Manager* hud = TLUI_Manager::instance.get();
    if (!hud || !hud->CanUsePowerUp(index)) return;
    if (index == 0) BoligomaPower();
    if (index == 1) FashionPower();
}

// The index must lie within superPowers. The object starts at the camera rig and is pushed along
// its forward direction; without a rigidbody it is created but gets no push.
void TL_Player::Throw(int index) {
    const Template& power = superPowers[static_cast<size_t>(index)];
    const TL_CameraMovement* rig = TL_CameraMovement::instance.get();
    if (!power || !rig) return;
    GameObject& thrown = Instantiate(power, rig->transform().position(), QuatIdentity());
    if (auto* rb = thrown.GetComponent<Rigidbody>()) rb->AddForce(rig->transform().forward() * kThrowForce);
}

void TL_Player::DumpState(nlohmann::json& out) const {
    out["actualWeapon"] = actualWeapon;
    out["buttonPressed"] = buttonPressed;
    out["itsChangingWeapon"] = itsChangingWeapon;
}

}  // namespace pombo
