/*
 * Plays the scene's one-shot clips through one source and keeps the music in step with the stored
 * mute value. Awake publishes the instance, Start finds a source if none was set and applies the
 * stored value.
 */
#include "reziziv/common/tl_sound_manager.h"

#include "engine/core/prefs.h"

namespace pombo {

using vexa::Prefs;

void TL_SoundManager::Awake() { instance = vexa::Ref<TL_SoundManager>(this); }

void TL_SoundManager::Start() {
    if (!audioS) audioS = vexa::Ref<vexa::AudioSource>(gameObject().GetComponent<vexa::AudioSource>());
    CheckMute();
}

void TL_SoundManager::MuteUnmute() {
    switch (Prefs::GetInt(kMuteKey)) {
        case 1: Prefs::SetInt(kMuteKey, 0); Unmute(); break;
        case 0: Prefs::SetInt(kMuteKey, 1); Mute(); break;
        default: break;
    }
}

void TL_SoundManager::CheckMute() {
    switch (Prefs::GetInt(kMuteKey)) {
        case 0: Unmute(); break;
        case 1: Mute(); break;
        default: break;
    }
}

void TL_SoundManager::Mute() {
    if (soundBtn) soundBtn->color = disableColor;
    if (soundTrack) soundTrack->SetActive(false);
}

void TL_SoundManager::Unmute() {
    if (soundBtn) soundBtn->color = vexa::Color(1, 1, 1, 1);
    if (soundTrack) soundTrack->SetActive(true);
}

// Does not look at the mute value, so clips still sound with the music off.
void TL_SoundManager::Play(const vexa::AudioClipPtr& clip) {
    if (audioS && clip) audioS->PlayOneShot(clip);
}

}  // namespace pombo
