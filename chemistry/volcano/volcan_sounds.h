#pragma once
// The volcano's clips, synthesised once and shared by every visit.
#include "engine/audio/audio_clip.h"

namespace pombo {

struct VolcanSounds {
    vexa::AudioClipPtr click, tablet, firstEntryAnim, numberChange, volcanEntry, changeVolcan, changleBottle;
    vexa::AudioClipPtr volcanPreExplotion, volcanScreamExplotion, punchTrack, volcanAwwExplotion, finalLaugh, finalBurn;
    vexa::AudioClipPtr music, closingTrack, thermometerHum, eruption, painting;

    static const VolcanSounds& Shared();
};

}  // namespace pombo
