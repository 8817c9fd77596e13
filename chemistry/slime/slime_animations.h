#pragma once
// The slime scene's animations: the bottles leaving, the colour combiner coming in, pressing and
// leaving, the colour drop (whose events mix the colour in and remove it), the scientist's surprise
// and the shake hint.
#include "engine/anim/animator_controller.h"

namespace pombo::slime {

// "Exit": the bottles rise out of view, then "AnimFinish".
vexa::AnimatorControllerPtr BottlesController();
// Waits out of view; "Enter" brings it down, "Drop" squeezes it, "Exit" lifts it away.
vexa::AnimatorControllerPtr CombinerController();
// Falls into the glass: "StartCombining" on reaching the liquid, "DestroyMe" once melted in.
vexa::AnimatorControllerPtr ColorDropController();
// Bobs; "Surprise" makes it jump with a burst of stars.
vexa::AnimatorControllerPtr CharacterController();
// Rocks to and fro for as long as it shows.
vexa::AnimatorControllerPtr ShakeHintController();

}  // namespace pombo::slime
