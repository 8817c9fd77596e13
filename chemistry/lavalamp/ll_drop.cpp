/*
 * Destroys the drop's whole object when the "Bye" message arrives.
 */
#include "chemistry/lavalamp/ll_drop.h"

#include "engine/core/game_object.h"

namespace pombo {

void LL_Drop::Awake() {
    BindMessage("Bye", [this] { Bye(); });
}

void LL_Drop::Bye() { vexa::Destroy(&gameObject()); }

}  // namespace pombo
