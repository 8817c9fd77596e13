#pragma once
// The workshop's animator controllers, built in code. Paths are relative to the animator's object.
#include <string>

#include "engine/anim/animator_controller.h"

namespace pombo::workshop_anim {

// Trigger "NewDrop": the splash on the paint surface pops and goes.
vexa::AnimatorControllerPtr Splash();
// Trigger "NewDrop": the paint surface wobbles.
vexa::AnimatorControllerPtr PaintLevel();
// A hint that breathes for as long as it shows.
vexa::AnimatorControllerPtr Pulse();
// A hint arrow that bobs up and down around its place.
vexa::AnimatorControllerPtr Bob(float restY);
// The burst flares out behind the tube and shrinks away each time it is shown.
vexa::AnimatorControllerPtr Burst();
// The assembly machine rises into view (child `machinePath`), then hums; its events call
// SparkMachineEnter, AssemblySounds and FinishStartAnimation on the way in and ShowSparks while it hums.
vexa::AnimatorControllerPtr Machine(const std::string& machinePath);
// Sparks that twinkle.
vexa::AnimatorControllerPtr Twinkle();

inline constexpr float kSplashSeconds = 0.4f;
inline constexpr float kMachineEnterSeconds = 1.6f;
inline constexpr float kMachineHumSeconds = 1.5f;

}  // namespace pombo::workshop_anim
