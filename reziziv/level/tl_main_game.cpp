/*
 * Settles a level's mode and passes a defeat on. Awake fixes gameMode so that other components can
 * read it in their Start, as TLUI_Manager does; Start then switches to the VR objects if needed
 * and sets the clock going. Lost is called from the HUD's own Lost and carries the news to the
 * enemies and the player.
 */
#include "reziziv/level/tl_main_game.h"

#include <nlohmann/json.hpp>

#include "engine/core/prefs.h"
#include "reziziv/common/shooter_names.h"
#include "reziziv/enemies/tl_enemy.h"
#include "reziziv/hud/tlui_manager.h"
#include "reziziv/player/tl_player.h"
#include "reziziv/player/tl_raycaster.h"

namespace pombo {

using namespace vexa;

void TL_MainGame::Awake() {
    instance = Ref<TL_MainGame>(this);
    // vrTest forces VR for this run without changing the stored mode.
    gameMode = vrTest ? reziziv::kVr : Prefs::GetInt(reziziv::keys::kGameMode);
}

void TL_MainGame::Start() {
    if (gameMode == reziziv::kVr || vrTest) PlayerWantsVR();
    StartGameplay();
}

void TL_MainGame::PlayerWantsVR() {
    vrEnabled = true;
    if (normalCanvas) normalCanvas->SetActive(false);
    if (vrCanvas) vrCanvas->SetActive(true);
    if (vrWeapons) vrWeapons->SetActive(true);
    StartSequence(WaitToActivateRaycaster(), "WaitToActivateRaycaster");
}

Sequence TL_MainGame::WaitToActivateRaycaster() {
    // The raycaster is switched on only after kRaycasterDelay, while the rest of the VR set-up is
    // active at once.
    co_await Wait(kRaycasterDelay);
    if (raycaster) raycaster->SetEnabled(true);
}

void TL_MainGame::StartGameplay() {
    // The HUD registers itself in Awake, so it can be found from Start on.
    if (TLUI_Manager* hud = TLUI_Manager::instance.get()) {
        hud->gameHasStarted = true;
        hud->startCountingTime = true;
    }
}

void TL_MainGame::Lost() {
    if (Transform* container = enemyContainer.get()) {
        // A copy: an enemy may leave the container while the others are told.
        const std::vector<Transform*> children = container->children();
        for (Transform* child : children)
            if (auto* enemy = child->gameObject().GetComponent<TL_Enemy>()) enemy->GameEnd();
    }
    if (playerScript) playerScript->Lost();
}

void TL_MainGame::DumpState(nlohmann::json& out) const {
    out["gameMode"] = gameMode;
    out["vrEnabled"] = vrEnabled;
}

}  // namespace pombo
