/*
 * Turns a steady gaze into input: each fixed step casts a ray forward from this object and times
 * how long it stays on something useful. One timer and one ring serve both kinds of target: a
 * control, known by its object name, ends in Press, while an enemy ends in the player's
 * buttonPressed. A hit on anything else clears both and releases the trigger.
 */
#include "reziziv/player/tl_raycaster.h"

#include <nlohmann/json.hpp>

#include "engine/core/time.h"
#include "engine/physics3d/physics3d.h"
#include "reziziv/common/tl_sound_manager.h"
#include "reziziv/enemies/tl_enemy.h"
#include "reziziv/hud/tlui_manager.h"
#include "reziziv/player/tl_player.h"
#include "reziziv/player/tl_weap_grab.h"
#include "reziziv/weapons/tl_weapon.h"

namespace pombo {

using namespace vexa;

// Compares the whole name, case included, so an object answers the gaze only if it was created
// with one of these names.
bool TL_Raycaster::IsControl(const std::string& name) const {
    for (const char* control : {"RestartBtn", "Restart", "Map", "Next", "Weapon", "PlayBtn", "QuitBtn"})
        if (name == control) return true;
    return false;
}

void TL_Raycaster::Fill(float value) {
    ringFill = value;
    if (raycastPointerImage) raycastPointerImage->SetFillAmount(value);
}

void TL_Raycaster::FixedUpdate() {
    const float dt = Time::deltaTime();
    if (!Physics3D::Raycast(Ray(transform().position(), transform().forward()), hit, kGazeDistance) || !hit.gameObject) {
        Fill(0);
        actualTimer = 0;
        return;
    }
    GameObject& target = *hit.gameObject;
    if (IsControl(target.name())) {
        actualTimer += dt;
        Fill(actualTimer / timeToActivateThings);
        // Starting again from zero makes a gaze that stays on the control press it once per 1.5 s
        // instead of at every step.
        if (actualTimer >= timeToActivateThings) {
            actualTimer = 0;
            Fill(0);
            Press(target);
        }
        return;
    }
    // The collider that was hit may belong to a child of the monster, hence the search up the
    // parents.
    if (target.GetComponentInParent<TL_Enemy>()) {
        actualTimer += dt;
        Fill(actualTimer / timeToActivateShoot);
        if (actualTimer >= timeToActivateShoot) {
            actualTimer = 0;
            Fill(0);
            if (playerScript) playerScript->buttonPressed = true;
        }
        return;
    }
    Fill(0);
    actualTimer = 0;
    if (TL_Player* player = playerScript.get()) player->ShootRelease();
}

void TL_Raycaster::Press(GameObject& control) {
    TLUI_Manager* hud = TLUI_Manager::instance.get();
    const std::string& name = control.name();
    TL_SoundManager* sounds = soundManagerScript.get();
    if (sounds && (name == "RestartBtn" || name == "Restart" || name == "Next")) sounds->ButtonPress();
    if (sounds && name == "Map") sounds->ButtonPressBack();
    if ((name == "RestartBtn" || name == "Restart") && hud) hud->Restart();
    if (name == "Map" && hud) hud->Menu();
    if (name == "Next" && hud) hud->NextLvl();
    // Weapon objects share one name, so the index on their TL_WeapGrab tells them apart.
    if (name == "Weapon" && playerScript)
        if (auto* grab = control.GetComponent<TL_WeapGrab>()) playerScript->ChangeWeapon(grab->weapIndex);
}

void TL_Raycaster::DumpState(nlohmann::json& out) const {
    out["actualTimer"] = actualTimer;
    out["ringFill"] = ringFill;
}

}  // namespace pombo
