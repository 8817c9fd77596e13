#include "chemistry/lavalamp/ll_anim_moves.h"

#include "chemistry/lavalamp/ll_obj_movements.h"
#include "chemistry/lavalamp/ll_pipeta.h"
#include "engine/core/game_object.h"

namespace pombo {

void LL_AnimMoves::Awake() {
    BindMessage("FirstMove", [this] { FirstMove(); });
    BindMessage("SecondMove", [this] { SecondMove(); });
}

void LL_AnimMoves::FirstMove() {
    if (auto* p = pipeta.get()) p->StartFirstSlide();
}

void LL_AnimMoves::SecondMove() {
    if (auto* p = pipeta.get()) {
        // Leaving the stage: a finger that never let go of the screen must not pull it back.
        if (auto* drag = p->GetComponent<LL_Pipeta>()) drag->canMove = false;
        p->StartSecondSlide();
    }
    for (auto* tablet : {pastilla1.get(), pastilla2.get(), pastilla3.get()})
        if (tablet) tablet->StartFirstSlide();
}

}  // namespace pombo
