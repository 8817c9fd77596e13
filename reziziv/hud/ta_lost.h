#pragma once
// Places a VR viewer board when it appears: 5 units ahead of and 1 above the player's eyes, facing
// the way the player looks (heading only).
#include "engine/core/game_object.h"

namespace pombo {

class TA_Lost : public vexa::Component {
public:
    vexa::Ref<vexa::Transform> playerCamera;
    float distanceToAppearZ = 5.f;

    void OnEnable() override {
        if (!playerCamera) return;
        transform().SetPosition(playerCamera->position());
        transform().SetRotation(vexa::AngleAxis(playerCamera->eulerAngles().y, vexa::Vec3s::up));
        transform().Translate(vexa::Vec3(0, 1, distanceToAppearZ));
    }
};

}  // namespace pombo
