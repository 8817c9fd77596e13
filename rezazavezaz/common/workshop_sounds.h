#pragma once
// The assembly machine's two sounds, synthesised once and shared by every load of the scene.
#include "engine/audio/audio_clip.h"

namespace pombo::workshop_sounds {

vexa::AudioClipPtr AssemblyClank();  // the machine puts the marker together
vexa::AudioClipPtr PowerUp();        // the machine powers up as it comes in

}  // namespace pombo::workshop_sounds
