/*
 * Ties the sources and the mixer to the engine's frame. A source joins the list when it starts;
 * OnFrameStart moves its clock and drops it once nothing is left, and OnFrameEnd packs the voices
 * of those still listed, plus the cuts gathered since the last submission, into one MixState.
 * Entries that read as null are dropped or skipped.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/sdl_audio_output.h"
#include "engine/core/log.h"

namespace vexa {

AudioSystem& AudioSystem::Install(Engine& engine, bool withDevice) {
    // Checked before the output is made, so a repeated call builds no second device object.
    if (AudioSystem* existing = engine.FindService<AudioSystem>()) return *existing;
    return Install(engine, withDevice ? std::make_unique<SdlAudioOutput>() : nullptr);
}

AudioSystem& AudioSystem::Install(Engine& engine, std::unique_ptr<AudioOutput> output) {
    if (AudioSystem* existing = engine.FindService<AudioSystem>()) return *existing;
    AudioSystem& system = engine.SetService(std::make_unique<AudioSystem>(engine, std::move(output)));
    engine.AddSystem(&system);
    return system;
}

AudioSystem* AudioSystem::Find() {
    Engine* e = Engine::currentOrNull();
    return e ? e->FindService<AudioSystem>() : nullptr;
}

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioOutput> output) : engine_(engine), output_(std::move(output)) {
    if (!output_) return;
    std::string error;
    // mixer_ is declared before output_, so it already exists here and outlives the output that
    // pulls from it.
    if (!output_->Open(mixer_, error)) {
        Log::Warning("audio: no sound device (" + error + "); sounds stay silent but timed");
        output_.reset();
    }
}

AudioSystem::~AudioSystem() {
    // Closed first, so the output's thread has stopped pulling before the mixer is destroyed.
    if (output_) output_->Close();
    engine_.RemoveSystem(this);
}

void AudioSystem::SetListenerVolume(float volume) {
    if (std::isfinite(volume)) listenerVolume_ = std::clamp(volume, 0.f, 1.f);
}

void AudioSystem::Track(AudioSource& source) {
    // AudioSource::Track checks this flag before calling, which keeps a source from being listed
    // twice.
    source.tracked_ = true;
    sources_.emplace_back(source);
}

void AudioSystem::CutVoice(uint64_t voiceId) {
    // Only OnFrameEnd empties this list, and it returns early without an output, so cuts would
    // pile up.
    if (output_) cutVoices_.push_back(voiceId);
}

void AudioSystem::OnFrameStart() {
    const double dt = engine_.time().unscaledDeltaTime;
    std::erase_if(sources_, [&](const Ref<AudioSource>& ref) {
        AudioSource* source = ref.get();
        if (!source) return true;
        // Under a listener pause the clocks stand still, but sources stopped meanwhile still leave
        // the list.
        const bool active = listenerPaused_ ? source->HasVoices() : source->AdvanceClock(dt);
        if (!active) source->tracked_ = false;
        return !active;
    });
}

void AudioSystem::OnFrameEnd() {
    if (!output_) return;
    MixState state;
    state.masterVolume = listenerVolume_;
    state.paused = listenerPaused_;
    state.cut = std::move(cutVoices_);
    // A moved-from vector has no guaranteed content; this makes it empty for the next frame.
    cutVoices_.clear();
    for (const Ref<AudioSource>& ref : sources_)
        if (AudioSource* source = ref.get()) source->CollectVoices(state.voices);
    mixer_.Submit(std::move(state));
}

}  // namespace vexa
