/*
 * Writes each blended alpha to the object's canvas group, which is looked up on every call and
 * added when the lookup finds none.
 */
#include "ui/animated/element_canvas_group_aplha_change_ac.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"

namespace pombo {

vexa::CanvasGroup& ElementCanvasGroupAplhaChangeAC::group() {
    if (auto* found = GetComponent<vexa::CanvasGroup>()) return *found;
    return gameObject().AddComponent<vexa::CanvasGroup>();
}

void ElementCanvasGroupAplhaChangeAC::ApplyValue(const float& alpha) { group().alpha = alpha; }

}  // namespace pombo
