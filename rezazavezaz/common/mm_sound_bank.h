#pragma once
// The marker maker's sounds, made from code once and shared by every load of the scene.
#include "engine/audio/audio_clip.h"

namespace pombo {

class MM_Sounds;

namespace mm_sound_bank {

// Gives the sound player its effect clips and the filling loop.
void Fill(MM_Sounds& sounds);
// The chart's slide: long enough that a play from 0.1 s forwards and from 0.5 s backwards both slide.
vexa::AudioClipPtr ChartSlide();
// The background tune, played in a loop.
vexa::AudioClipPtr Music();

}  // namespace mm_sound_bank
}  // namespace pombo
