/*
 * Flips a music flag on each "onChangeMusic" message and starts or stops the background object's
 * source to match; the flag flips even without a source.
 */
#include "nails/common/audio_manager.h"

#include "engine/audio/audio_source.h"

namespace pombo::nails {

void AudioManager::Awake() { BindMessage("onChangeMusic", [this] { onChangeMusic(); }); }

void AudioManager::onChangeMusic() {
    const bool wasOn = musicEnabled;
    musicEnabled = !musicEnabled;
    vexa::AudioSource* source = BackgroundMusic ? BackgroundMusic->GetComponent<vexa::AudioSource>() : nullptr;
    if (!source) return;
    if (wasOn) source->Stop();
    else source->Play();
}

}  // namespace pombo::nails
