#pragma once
// A component that plays clips: one main clip with its own play position, plus fire-and-forget one-shots.
// Its clock runs whether or not there is a sound device, so game logic sees the same isPlaying and
// time headless. Disabling the component or deactivating its object stops it; enabling it again plays
// the clip from the start when playOnAwake is set. The AudioSystem moves the clocks.
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace vexa {

struct MixVoice;

class AudioSource : public Component {
public:
    static constexpr float kMaxPitch = 3.f;
    static constexpr size_t kMaxOneShots = 16;  // past this the oldest one-shot is cut

    explicit AudioSource(AudioClipPtr clip = nullptr) : clip_(std::move(clip)) {}

    const AudioClipPtr& clip() const { return clip_; }
    // Stops the current play: a position in one clip means nothing in another.
    void SetClip(AudioClipPtr clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to [0, 1]
    // Playback rate: 2 is an octave up and twice as fast; negative plays backwards. Clamped to ±kMaxPitch.
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }
    // Silent but still moving.
    bool mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }
    // Kept with the scene's data; the app's sound is not positional.
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend);

    // From `time` when stopped (a stopped backwards play starts at the end); a source that is playing or
    // paused starts over.
    void Play();
    // Ends the clip and every one-shot; time goes back to 0.
    void Stop();
    // Holds the clip and the one-shots where they are until UnPause.
    void Pause();
    void UnPause();
    // Plays `clip` once over whatever plays, without touching clip(); the source's volume, pitch and mute apply.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.f);

    // The clip or a one-shot is sounding (false while paused).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // The main clip's play position in seconds; setting it while playing jumps there.
    float time() const { return static_cast<float>(position_); }
    void SetTime(float seconds);
    int timeSamples() const;
    void SetTimeSamples(int samples);

    void OnEnable() override;
    void OnDisable() override;
    void DumpState(nlohmann::json& out) const override;

private:
    friend class AudioSystem;
    struct OneShot {
        AudioClipPtr clip;
        double position = 0;
        float volumeScale = 1.f;
        uint64_t voiceId = 0;
    };

    bool CanPlay(const char* what) const;
    void Track();
    // A voice the device should silence now rather than let play out (stopped, restarted, moved).
    static void CutVoice(uint64_t voiceId);
    // AudioSystem: moves the clocks by `seconds` of real time; false once nothing is left to play.
    bool AdvanceClock(double seconds);
    bool HasVoices() const { return playing_ || !oneShots_.empty(); }
    void CollectVoices(std::vector<MixVoice>& out) const;

    AudioClipPtr clip_;
    float volume_ = 1.f;
    float pitch_ = 1.f;
    float spatialBlend_ = 0.f;
    bool loop_ = false;
    bool playOnAwake_ = true;
    bool mute_ = false;

    bool playing_ = false;  // the main clip was started and has not ended (true while paused)
    bool paused_ = false;
    bool tracked_ = false;  // in the AudioSystem's list of sources with something to play
    double position_ = 0;
    uint64_t voiceId_ = 0;
    std::vector<OneShot> oneShots_;
};

}  // namespace vexa
