#pragma once
// The nail studio's sounds, synthesised once and shared.
#include "engine/audio/audio_clip.h"

namespace pombo::nails {

class Uni_Sounds;

namespace nails_sounds {

// Puts every clip into the sound component's fields.
void Fill(Uni_Sounds& sounds);
vexa::AudioClipPtr Music();
vexa::AudioClipPtr Filing();   // the file's rasp, looped while it is held
vexa::AudioClipPtr Blowing();  // the dryer

}  // namespace nails_sounds
}  // namespace pombo::nails
