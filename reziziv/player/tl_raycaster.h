#pragma once
// The VR viewer's gaze pointer: holding the view on a control for 1.5 s presses it; on a monster for
// 0.2 s it holds the trigger, which stays held while the gaze stays on monsters.
#include "engine/core/game_object.h"
#include "engine/physics3d/raycast_hit.h"
#include "engine/ui/image.h"

namespace pombo {

class TL_Player;
class TL_SoundManager;

class TL_Raycaster : public vexa::Component {
public:
    static constexpr float kGazeDistance = 200.f;

    vexa::Ref<TL_SoundManager> soundManagerScript;
    vexa::Ref<TL_Player> playerScript;
    vexa::RaycastHit hit;
    vexa::Ref<vexa::Image> raycastPointerImage;
    float timeToActivateThings = 1.5f;
    float timeToActivateShoot = 0.2f;
    float actualTimer = 0;
    float ringFill = 0;  // what the gaze ring shows

    void FixedUpdate() override;
    void DumpState(nlohmann::json& out) const override;

private:
    bool IsControl(const std::string& name) const;
    void Press(vexa::GameObject& control);
    void Fill(float value);
};

}  // namespace pombo
