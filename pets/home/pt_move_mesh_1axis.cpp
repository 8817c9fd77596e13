/*
 * Each frame Update either glides the target back to its base pose or turns finger movement,
 * measured by PetFingers, into rotation, depth and size. ResetPosRotSizeAndDisable only raises a
 * flag: the glide runs in Update over the next frames, shuts out touches meanwhile and ends by
 * disabling the component, so the component must be enabled when a glide is asked for.
 */
#include "pets/home/pt_move_mesh_1axis.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace pombo {

void PT_MoveMesh1Axis::OnEnable() { fingers.actualFinger1Pos = {0, 0}; }

void PT_MoveMesh1Axis::ResetPosRotSizeAndDisable() {
    vexa::Log::Warning("RETURN BASE POSE");
    returnBasePos = true;
}

void PT_MoveMesh1Axis::Update() {
    vexa::Transform* target = objToMove.get();
    if (!target) return;
    if (returnBasePos) {
        Return(*target);
        return;
    }
    const vexa::Input& input = vexa::Engine::current().input();
    if (input.touchCount() == 1) OneFinger(*target, input.GetTouch(0));
    else if (input.touchCount() == 2) TwoFingers(*target, input.GetTouch(0), input.GetTouch(1));
}

void PT_MoveMesh1Axis::OneFinger(vexa::Transform& target, const vexa::Touch& touch) {
    // The tracker is fed in every touch phase, before the phase test, so it also sees the frames
    // that do not turn the pet.
    const vexa::Vec2 moved = fingers.OneFinger(touch);
    if (touch.phase != vexa::TouchPhase::Moved) return;
    // With moved.x = 30 in a frame of 1/60 s the turn is -30 / 60 * 4 = -2 degrees.
    target.Rotate({0, -moved.x * vexa::Time::deltaTime() * rotateStrenght, 0}, true);
}

void PT_MoveMesh1Axis::TwoFingers(vexa::Transform& target, const vexa::Touch& a, const vexa::Touch& b) {
    fingers.TwoFingers(a, b);
    const float dt = vexa::Time::deltaTime();
    target.Translate({0, 0, (fingers.finger1Diference.y + fingers.finger2Diference.y) * dt * moveStrenght}, true);
    const vexa::Vec3 scale = target.localScale() + vexa::Vec3(fingers.fingerDistance * dt * scaleStrenght);
    // Comparing x is enough while the scale is uniform, as all three axes change by the same
    // amount. From 2.48, a fingerDistance of 30 at 1/60 s adds 0.025, and 2.505 is held at 2.5.
    if (scale.x <= minScale.x) target.SetLocalScale(minScale);
    else if (scale.x >= maxScale.x) target.SetLocalScale(maxScale);
    else target.SetLocalScale(scale);
    const float z = target.position().z;
    if (z < dragZmin) target.SetPosition({0, 0, dragZmin});
    else if (z > dragZmax) target.SetPosition({0, 0, dragZmax});
}

void PT_MoveMesh1Axis::Return(vexa::Transform& target) {
    actualTime += vexa::Time::deltaTime();
    const float f = vexa::Mathf::Clamp01(actualTime / returnPosTime);
    // Each step blends from the current pose, not from the one at the start, so the pet covers
    // most of the way early and settles gently.
    target.SetPosition(glm::mix(target.position(), startingPos, f));
    target.SetLocalScale(glm::mix(target.localScale(), startingScale, f));
    target.SetRotation(glm::slerp(target.rotation(), startingRot, f));
    if (actualTime >= returnPosTime) {
        target.SetPosition(startingPos);
        target.SetLocalScale(startingScale);
        target.SetRotation(startingRot);
        returnBasePos = false;
        SetEnabled(false);
    }
}

}  // namespace pombo
