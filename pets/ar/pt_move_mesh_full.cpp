/*
 * Turns touches into changes of the target's transform: one finger rotates it, two move and scale
 * it, and any other count leaves it alone. PetFingers works out the finger movement, which is
 * multiplied here by frame time and a strength.
 */
#include "pets/ar/pt_move_mesh_full.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/gesture/ui_blocking.h"

namespace pombo {

void PT_MoveMeshFull::OnEnable() { fingers.actualFinger1Pos = {0, 0}; }

void PT_MoveMeshFull::Update() {
    vexa::Transform* target = objToMove.get();
    if (!target) return;
    const vexa::Input& input = vexa::Engine::current().input();
    const float dt = vexa::Time::deltaTime();
    if (input.touchCount() == 1) {
        const vexa::Touch& touch = input.GetTouch(0);
        // A finger over the interface is dropped before PetFingers sees it.
        if (vexa::IsFingerOverScreenElement(touch.fingerId)) return;
        const vexa::Vec2 moved = fingers.OneFinger(touch);
        if (touch.phase == vexa::TouchPhase::Moved) target->Rotate({moved.y * dt * rotateStrenght, -moved.x * dt * rotateStrenght, 0}, true);
    } else if (input.touchCount() == 2) {
        fingers.TwoFingers(input.GetTouch(0), input.GetTouch(1));
        const vexa::Vec2 move = (fingers.finger1Diference + fingers.finger2Diference) * dt * moveStrenght;
        target->Translate({move.x, move.y, 0}, true);
        const vexa::Vec3 scale = target->localScale() + vexa::Vec3(fingers.fingerDistance * dt * scaleStrenght);
        // Only x is compared, and a limit replaces the whole vector, so a pet pinched to 0.25 gets
        // 0.3 on all three axes.
        if (scale.x <= minScale.x) target->SetLocalScale(minScale);
        else if (scale.x >= maxScale.x) target->SetLocalScale(maxScale);
        else target->SetLocalScale(scale);
    }
}

}  // namespace pombo
