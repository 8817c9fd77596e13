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

void Vol_Pastilla::OnEnteredTarget() {
    insideCollider = true;
    if (auto* main = Vol_Main::instace.get()) main->AddTablet(tabletIntcolor);
}

void Vol_Pastilla::OnLeftTarget() {
    insideCollider = false;
    if (auto* main = Vol_Main::instace.get()) main->RemoveTablet(tabletIntcolor);
}

}  // namespace pombo
