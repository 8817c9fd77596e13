#include "engine/audio/sdl_audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"

namespace vexa {
namespace {
constexpr int kBufferFrames = 1024;  // about 23 ms at 44.1 kHz: short enough for taps to feel immediate
}

bool SdlAudioOutput::Open(Mixer& mixer, std::string& error) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio: ") + SDL_GetError();
        return false;
    }
    subsystem_ = true;
    // The sample format is fixed (SDL converts for the hardware); rate and channel count may differ.
    if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_F32SYS, 2, kBufferFrames) != 0) {
        error = std::string("Mix_OpenAudio: ") + Mix_GetError();
        Close();
        return false;
    }
    open_ = true;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || format != AUDIO_F32SYS) {
        error = "the audio device did not take float samples";
        Close();
        return false;
    }
    mixer.SetOutputFormat(frequency, channels);
    mixer_ = &mixer;
    Mix_HookMusic(&SdlAudioOutput::Pull, mixer_);
    return true;
}

void SdlAudioOutput::Close() {
    if (open_) {
        Mix_HookMusic(nullptr, nullptr);  // taken under SDL_mixer's lock: no pull runs after this
        Mix_CloseAudio();
        open_ = false;
    }
    mixer_ = nullptr;
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
}

void SdlAudioOutput::Pull(void* mixer, unsigned char* stream, int bytes) {
    auto* m = static_cast<Mixer*>(mixer);
    const int frames = bytes / static_cast<int>(sizeof(float) * m->channels());
    m->Render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace vexa
