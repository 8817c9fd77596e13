/*
 * Forwards the master volume and pause to the AudioSystem of the current engine, looked up afresh
 * on each call so nothing is cached here; with none installed, reads give full volume and
 * unpaused, and writes are dropped with a warning.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"

namespace vexa {

float AudioListener::volume() {
    AudioSystem* system = AudioSystem::Find();
    return system ? system->listenerVolume() : 1.f;
}

void AudioListener::SetVolume(float volume) {
    if (AudioSystem* system = AudioSystem::Find()) system->SetListenerVolume(volume);
    else Log::Warning("AudioListener: no AudioSystem is installed; the volume is not kept");
}

bool AudioListener::pause() {
    AudioSystem* system = AudioSystem::Find();
    return system && system->listenerPaused();
}

void AudioListener::SetPause(bool paused) {
    if (AudioSystem* system = AudioSystem::Find()) system->SetListenerPaused(paused);
    else Log::Warning("AudioListener: no AudioSystem is installed; the pause is not kept");
}

}  // namespace vexa
