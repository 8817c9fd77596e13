#include "chemistry/volcano/vol_pastilla.h"

#include "chemistry/volcano/vol_main.h"
#include "chemistry/volcano/vol_sound_manager.h"
#include "engine/core/game_object.h"

namespace pombo {

bool Vol_Pastilla::CanGrab() const {
    const Vol_Main* main = Vol_Main::instace.get();
    return !(main && main->actualTablets >= kTabletLimit && !insideCollider);
}

void Vol_Pastilla::OnGrabbed() {
    if (auto* s = Vol_SoundManager::instance.get()) s->TabletPress();
}

void Vol_Pastilla::FixedUpdate() {
    DraggableTablet::FixedUpdate();
    if (!mouseDown) return;
    // A shelf between the tablet and the finger would hold it back for good: once the finger is that
    // far ahead, the tablet jumps to it (still dynamic, so the mouth's trigger hears it as usual).
    vexa::Rigidbody2D* body = rb.get();
    if (!body) return;
    const vexa::Vec2 finger(pos.x, pos.y);
    if (glm::length(finger - body->position()) > kCatchUpDistance) {
        body->SetPosition(finger);
        body->SetVelocity({0, 0});
    }
}

void Vol_Pastilla::OnEnteredTarget() {
    insideCollider = true;
    if (auto* main = Vol_Main::instace.get()) main->AddTablet(tabletIntcolor);
}

void Vol_Pastilla::OnLeftTarget() {
    insideCollider = false;
    if (auto* main = Vol_Main::instace.get()) main->RemoveTablet(tabletIntcolor);
}

}  // namespace pombo
