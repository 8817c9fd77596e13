/*
 * Puts the chosen closing song on its track before the crossfade begins; a bad index is logged and
 * the fade still runs.
 */
#include "chemistry/lavalamp/ll_sound_manager.h"

#include "engine/core/log.h"

namespace pombo {

void LL_SoundManager::StartScrossFade(int index) {
    if (index >= 0 && index < static_cast<int>(resultSong.size())) {
        if (auto* closing = crossfadeTrack.get()) closing->SetClip(resultSong[index]);
    } else {
        vexa::Log::Warning("no result song " + std::to_string(index) + " for the lava lamp");
    }
    BeginCrossfade();
}

}  // namespace pombo
