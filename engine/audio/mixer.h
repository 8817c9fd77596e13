#pragma once
// The software mixer behind the sound device. The main thread describes, once a frame, which voices
// should sound (Submit); the device's thread pulls finished samples (Render). A voice keeps its own
// play position on the device side, so frames of uneven length never make it stutter; a voice that is
// new to the mixer starts where the main thread says. The device runs up to a buffer behind the main
// clock, so a voice that is no longer submitted plays on to its own end; only a cut stops it at once.
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace vexa {

struct MixVoice {
    uint64_t id = 0;             // a new id means a new start (or a jump to startSeconds)
    AudioClipPtr clip;
    double startSeconds = 0;     // where a voice new to the mixer begins
    float gain = 1.f;            // 0 keeps the voice moving silently (mute)
    float pitch = 1.f;           // playback rate; negative plays backwards
    bool loop = false;
    bool paused = false;         // holds its position, silent
};

struct MixState {
    std::vector<MixVoice> voices;
    std::vector<uint64_t> cut;  // voices to silence now (stopped, restarted, moved)
    float masterVolume = 1.f;
    bool paused = false;  // every voice holds still
};

class Mixer {
public:
    static constexpr size_t kMaxVoices = 64;

    Mixer();

    // Set by the output before it starts pulling.
    void SetOutputFormat(int sampleRate, int channels);
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }

    // Main thread. Voices past kMaxVoices are left out, and so are voices still playing out when
    // there is no room for them.
    void Submit(MixState state);
    // The device's thread: `frames` interleaved frames of channels() floats, clamped to [-1, 1].
    void Render(float* out, int frames);

private:
    struct Playing {
        MixVoice voice;
        double position = 0;  // in clip frames
        bool ended = false;
    };
    void Adopt(const MixState& state);
    void Play(Playing& p, float* out, int frames) const;

    std::mutex mutex_;
    MixState pending_;            // the latest submitted state; the main thread frees it on the next Submit
    bool pendingFresh_ = false;   // not yet adopted by the device
    // Clips of voices the device let go of, handed back to be freed on the main thread.
    std::vector<AudioClipPtr> retired_;
    // Touched only by the rendering thread (next_ and the adoption also under mutex_).
    std::vector<Playing> playing_;
    std::vector<Playing> next_;
    float masterVolume_ = 1.f;
    bool paused_ = false;
    int sampleRate_ = AudioClip::kSampleRate;
    int channels_ = 2;
};

}  // namespace vexa
