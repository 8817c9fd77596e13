#pragma once
// Runs the sound inside the frame: at the start of each frame every source with something to play moves
// by the frame's real (unscaled) time times its pitch; at the end of the frame, when there is a device,
// what should be heard goes to the mixer that feeds it. Without a device sources are silent but timed.
#include <memory>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/mixer.h"
#include "engine/core/engine.h"

namespace vexa {

class AudioSource;

class AudioSystem : public FrameSystem {
public:
    // Creates the system as an engine service and puts it in the frame; a second call returns the first
    // system. withDevice opens the SDL sound device; when that fails a warning is logged and the sound
    // stays silent but timed.
    static AudioSystem& Install(Engine& engine, bool withDevice);
    // The same with any output (nullptr: none).
    static AudioSystem& Install(Engine& engine, std::unique_ptr<AudioOutput> output);
    static AudioSystem* Find();

    AudioSystem(Engine& engine, std::unique_ptr<AudioOutput> output);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    bool hasDevice() const { return output_ != nullptr; }
    float listenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float volume);
    bool listenerPaused() const { return listenerPaused_; }
    void SetListenerPaused(bool paused) { listenerPaused_ = paused; }
    // Sources that currently have something to play.
    size_t activeSourceCount() const { return sources_.size(); }

    void OnFrameStart() override;
    void OnFrameEnd() override;

private:
    friend class AudioSource;
    void Track(AudioSource& source);
    void CutVoice(uint64_t voiceId);

    Engine& engine_;
    Mixer mixer_;
    std::unique_ptr<AudioOutput> output_;
    std::vector<Ref<AudioSource>> sources_;
    std::vector<uint64_t> cutVoices_;  // for the next submission
    float listenerVolume_ = 1.f;
    bool listenerPaused_ = false;
};

}  // namespace vexa
