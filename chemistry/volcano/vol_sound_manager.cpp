/*
 * Controls two sources directly: the thermometer's, by volume and by switching its object off, and
 * the music's, by replacing the clip. A source that is not set is skipped.
 */
#include "chemistry/volcano/vol_sound_manager.h"

#include "engine/core/game_object.h"

namespace pombo {

void Vol_SoundManager::Awake() {
    CrossfadeSoundManager<Vol_SoundManager>::Awake();
    // The ones a scene binds to buttons and animation events.
    BindMessage("Click", [this] { Click(); });
    BindMessage("ChangleBottle", [this] { ChangleBottle(); });
}

void Vol_SoundManager::TermometerValue(float value) {
    if (auto* source = termometerSource.get()) source->SetVolume(value);
}

void Vol_SoundManager::FinishTermometerPart() {
    PlayEffect(volcanPreExplotion);
    if (auto* source = termometerSource.get()) source->gameObject().SetActive(false);
}

void Vol_SoundManager::PowerfullTrack() {
    vexa::AudioSource* music = musicTrack.get();
    if (!music) return;
    // The old clip stops before the swap, and Play then starts the punch track.
    music->Stop();
    music->SetClip(punchTrack);
    music->SetVolume(kPunchTrackVolume);
    music->Play();
}

}  // namespace pombo
