#pragma once
// The home screen's touch control of the pet: one finger turns it about the vertical axis, two move it
// nearer or farther and pinch its size, within limits; and a glide back to its base pose for the bath.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "pets/common/pet_fingers.h"

namespace pombo {

class PT_MoveMesh1Axis : public vexa::Component {
public:
    vexa::Ref<vexa::Transform> objToMove;
    PetFingers fingers;
    vexa::Vec3 startingPos{0, 0, 0};
    vexa::Quat startingRot{1, 0, 0, 0};
    vexa::Vec3 startingScale{1, 1, 1};
    float rotateStrenght = 4.f;  // degrees per pixel per second
    float scaleStrenght = 0.05f;
    float moveStrenght = 0.05f;
    vexa::Vec3 minScale{0.3f, 0.3f, 0.3f};
    vexa::Vec3 maxScale{2.5f, 2.5f, 2.5f};
    float dragZmin = -6.f;
    float dragZmax = 1.f;
    bool returnBasePos = false;
    float actualTime = 0.f;
    float returnPosTime = 0.5f;

    void OnEnable() override;
    void Update() override;

    // Glides the pet back to its base pose, then disables itself.
    void ResetPosRotSizeAndDisable();

private:
    void OneFinger(vexa::Transform& target, const vexa::Touch& touch);
    void TwoFingers(vexa::Transform& target, const vexa::Touch& a, const vexa::Touch& b);
    void Return(vexa::Transform& target);
};

}  // namespace pombo
