#pragma once
// The level's screens: the landscape HUD of the normal modes (meter, flash, stick and drag area,
// shoot, weapon and power buttons, pause, win, lose and tutorial panels, hints) and the VR viewer's
// panels in the world (meter, flash, win and lose boards with gaze targets, the weapon choices).
namespace pombo {
class TLUI_Manager;
class TL_MainGame;
class TL_Player;
class TL_CameraMovement;
}  // namespace pombo

namespace pombo::reziziv {

struct LevelParts {
    TLUI_Manager* hud = nullptr;
    TL_MainGame* game = nullptr;
    TL_Player* player = nullptr;
    TL_CameraMovement* rig = nullptr;
    int level = 1;
};

void BuildNormalHud(const LevelParts& parts);
void BuildVrHud(const LevelParts& parts);

}  // namespace pombo::reziziv
