#pragma once
// A toy plane circling over the room: every frame its model turns about this object's place (the
// circle's centre), about the downward axis, by `speed` degrees a second, and its propeller spins
// about its own z.
#include "engine/core/game_object.h"

namespace pombo {

class TL_Plane : public vexa::Component {
public:
    static constexpr float kPropellerSpeed = 800.f;  // degrees a second

    vexa::Ref<vexa::Transform> propeler;
    vexa::Ref<vexa::Transform> planeMesh;
    float speed = 30.f;  // degrees a second

    void Update() override;
};

}  // namespace pombo
