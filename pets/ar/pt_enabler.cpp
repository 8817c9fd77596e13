/*
 * Passes its own enabling and disabling on to the AR view, naming the parent's object as the place
 * for the pet; without a parent, enabling tells it nothing.
 */
#include "pets/ar/pt_enabler.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "pets/ar/pt_share_ar.h"

namespace pombo {

void PT_Enabler::OnEnable() {
    vexa::Transform* target = transform().parent();
    if (PT_ShareAR* ar = shareAR.get(); ar && target) ar->ImageActivated(target->gameObject());
}

void PT_Enabler::OnDisable() {
    if (PT_ShareAR* ar = shareAR.get()) ar->ImageDeactivated();
}

}  // namespace pombo
