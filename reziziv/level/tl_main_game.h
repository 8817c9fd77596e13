#pragma once
// A level's controller: reads the game mode, switches to the VR viewer set-up when asked, starts the
// HUD's play clock, and on defeat tells every live enemy and the player that the game is over.
#include "engine/core/game_object.h"

namespace pombo {

class TL_Player;
class TL_Raycaster;

class TL_MainGame : public vexa::Component {
public:
    static constexpr float kRaycasterDelay = 0.5f;
    static inline vexa::Ref<TL_MainGame> instance;

    vexa::Ref<TL_Player> playerScript;
    int gameMode = 0;
    vexa::Ref<vexa::GameObject> normalCanvas;
    vexa::Ref<vexa::GameObject> vrCanvas;
    vexa::Ref<vexa::GameObject> vrWeapons;
    vexa::Ref<vexa::Transform> enemyContainer;
    vexa::Ref<TL_Raycaster> raycaster;
    bool vrTest = false;
    bool vrEnabled = false;

    int GetGameMode() const { return gameMode; }
    void PlayerWantsVR();
    void StartGameplay();
    void ResetBackground() { StartGameplay(); }
    void Lost();

    void Awake() override;
    void Start() override;
    void DumpState(nlohmann::json& out) const override;

private:
    vexa::Sequence WaitToActivateRaycaster();
};

}  // namespace pombo
