#pragma once
// The pets game's sounds, synthesised once: the music, the loops and the one-shots.
#include "engine/audio/audio_clip.h"

namespace pombo {
class PT_Sounds;
}

namespace pombo::pets_sounds {

vexa::AudioClipPtr Music();
vexa::AudioClipPtr Marker();
vexa::AudioClipPtr Spray();
vexa::AudioClipPtr Water();
vexa::AudioClipPtr Bubbles();
vexa::AudioClipPtr Scrub();
// The one-shots and the painting loops of a sound player.
void Fill(PT_Sounds& sounds);

}  // namespace pombo::pets_sounds
