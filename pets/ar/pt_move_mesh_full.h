#pragma once
// The AR view's touch control of a pet standing in front of the camera: one finger turns it about
// both axes, two move it across the screen and pinch its size within limits.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "pets/common/pet_fingers.h"

namespace pombo {

class PT_MoveMeshFull : public vexa::Component {
public:
    vexa::Ref<vexa::Transform> objToMove;
    PetFingers fingers;
    float rotateStrenght = 4.f;
    float scaleStrenght = 0.05f;
    float moveStrenght = 0.05f;
    vexa::Vec3 minScale{0.3f, 0.3f, 0.3f};
    vexa::Vec3 maxScale{2.5f, 2.5f, 2.5f};

    void OnEnable() override;
    void Update() override;
};

}  // namespace pombo
