#pragma once
// The sound device through SDL2_mixer: our mixer is hooked in as the music stream, so it sees float
// samples at the device's rate and can honour any pitch, forwards or backwards.
#include "engine/audio/audio_output.h"

namespace vexa {

class SdlAudioOutput : public AudioOutput {
public:
    ~SdlAudioOutput() override { Close(); }
    bool Open(Mixer& mixer, std::string& error) override;
    void Close() override;

private:
    static void Pull(void* mixer, unsigned char* stream, int bytes);

    Mixer* mixer_ = nullptr;
    bool subsystem_ = false;
    bool open_ = false;
};

}  // namespace vexa
