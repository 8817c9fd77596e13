#pragma once
// The sounds the screens share: the tap every button makes and the background tunes of the screens
// that have no music of their own, synthesised once; and the two ways they are played.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"
#include "engine/core/transform.h"

namespace vexa {
class AudioSource;
}

namespace pombo::kit {

struct KitSounds {
    vexa::AudioClipPtr tap;
    vexa::AudioClipPtr menuMusic, chemistryMusic, slimeMusic;

    static const KitSounds& Shared();
};

// A tune from a note list (see vexa::TuneSpec), with the per-note envelope left at its default.
vexa::AudioClipPtr TuneClip(const char* name, const char* notes, float tempo, vexa::Waveform wave, float volume);

// A looping source named "musicTrack" under `parent` (a root object when null) that starts as the scene
// does. The audio switch pauses it with everything else.
vexa::AudioSource& AddMusic(vexa::Transform* parent, vexa::AudioClipPtr clip, float volume = 1.f);

// The tap of a button, on the current scene's "TapSound" source (made on first use): a source of the
// button's own would go silent with it when the tap closes its screen.
void PlayTap();

}  // namespace pombo::kit
