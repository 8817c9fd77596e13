#pragma once
// The lava lamp's sounds, synthesised: effects, the character's little cheers, the background tune
// and the three closing songs (calm, happy, wild for one, two and three tablets).
#include <array>

#include "engine/audio/audio_clip.h"

namespace pombo::lavalamp {

struct LavaLampSounds {
    vexa::AudioClipPtr click, solutionBtn, firstTransition, pipetaClick, tablet, itsMagic;
    vexa::AudioClipPtr firstEntryKids, secondEntryKids, thirdEntryKids;
    vexa::AudioClipPtr absorb, eject;
    vexa::AudioClipPtr music;
    std::array<vexa::AudioClipPtr, 3> resultSongs;
};

// Made once and shared.
const LavaLampSounds& Sounds();

}  // namespace pombo::lavalamp
