/*
 * Answers the pop message by calling Explode on the first battery in the owner's list that is
 * still below it in the tree. Explode unparents that battery, so the next message finds the one
 * after it; the tree itself is the record, and no index is kept.
 */
#include "reziziv/enemies/tl_battery_popper.h"

#include "reziziv/enemies/tl_battery.h"

namespace pombo {

using namespace vexa;

namespace {

// A popped battery has left the walker's tree; one destroyed with it is a dead handle.
bool Riding(const Ref<TL_Battery>& battery, const TL_Enemy& owner) {
    const TL_Battery* b = battery.get();
    return b && b->transform().IsChildOf(&owner.transform());
}

}  // namespace

void TL_BatteryPopper::Awake() {
    if (!enemy) enemy = Ref<TL_Enemy>(gameObject().GetComponentInParent<TL_Enemy>());
    BindMessage(kPopMessage, [this] { PopNext(); });
}

bool TL_BatteryPopper::PopNext() {
    TL_Enemy* owner = enemy.get();
    if (!owner || owner->murio) return false;
    for (Ref<TL_Battery>& battery : owner->baterias)
        if (Riding(battery, *owner)) {
            battery->Explode();
            return true;
        }
    return false;
}

// Uses PopNext's riding test but not its murio test, so a defeated walker can still report
// batteries that will no longer pop.
int TL_BatteryPopper::carried() const {
    const TL_Enemy* owner = enemy.get();
    if (!owner) return 0;
    int n = 0;
    for (const Ref<TL_Battery>& battery : owner->baterias) n += Riding(battery, *owner) ? 1 : 0;
    return n;
}

}  // namespace pombo
