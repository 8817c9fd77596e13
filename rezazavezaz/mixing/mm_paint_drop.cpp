/*
 * Turns a drop's first contact with the tube into one Mix() call on the stage above it, then
 * destroys the drop.
 */
#include "rezazavezaz/mixing/mm_paint_drop.h"

#include "engine/core/game_object.h"
#include "engine/physics2d/collider2d.h"
#include "rezazavezaz/mixing/mm_game_start.h"

namespace pombo {

void MM_PaintDrop::OnTriggerEnter2D(vexa::Collider2D& other) {
    if (landed_ || !other.gameObject().CompareTag(kTubeTag)) return;
    landed_ = true;
    if (MM_GameStart* mix = gameObject().GetComponentInParent<MM_GameStart>()) mix->Mix();
    vexa::Destroy(&gameObject());
}

}  // namespace pombo
