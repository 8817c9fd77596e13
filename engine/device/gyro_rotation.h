#pragma once
// Turns its object with the device: every frame the local rotation is the gyroscope's attitude
// followed by a fixed correction (the rig's own mapping from the device's frame to the view's). It
// switches the gyroscope on when it starts; without one the object keeps the resting attitude.
#include "engine/core/game_object.h"
#include "engine/math/math.h"

namespace vexa {

class GyroRotation : public Component {
public:
    Quat correction = QuatIdentity();
    bool gyroOn = false;  // whether switching the gyroscope on succeeded

    void Start() override;
    void Update() override;
};

}  // namespace vexa
