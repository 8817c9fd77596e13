#pragma once
// The animator controllers of the marker maker's screens, built in code. Each names the parameters
// the screen controller sets; the object paths are relative to the animator's object.
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"

namespace pombo::mm_anim {

// The colour-combinations chart: bool "CombinationsEnter" slides the chart panel (child `panelPath`)
// in and out; trigger "CombinationsFinish" puts the chart and its button (child `buttonPath`) away for
// the rest of the play, "CombinationsRestart" brings the button back. `openX`/`closedX` are the panel's
// anchored x.
vexa::AnimatorControllerPtr Chart(const std::string& buttonPath, const std::string& panelPath, float openX, float closedX);

// The colour-ready panel: trigger "ColorReady" pops it up, "ExitColorReady" shrinks it away.
vexa::AnimatorControllerPtr ColorReadyPanel();

// The naming screen: trigger "NameReady" pops up the children at `revealPaths`.
vexa::AnimatorControllerPtr NameReady(const std::vector<std::string>& revealPaths);

// A box slot: bool "Selected" makes it pulse.
vexa::AnimatorControllerPtr BoxSlot();

// Pops up while the bool `parameter` is true, shrinks away when it goes false.
vexa::AnimatorControllerPtr ShownWhile(const std::string& parameter);

// Stays at nothing for `delay` seconds each time its object is shown, then pops up.
vexa::AnimatorControllerPtr AppearAfter(float delay);

// Durations, shared with the tests that wait for a pose.
inline constexpr float kSlideSeconds = 0.35f;
inline constexpr float kPopSeconds = 0.4f;
inline constexpr float kShrinkSeconds = 0.25f;
inline constexpr float kPulseSeconds = 0.6f;

}  // namespace pombo::mm_anim
