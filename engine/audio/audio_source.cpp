/*
 * Turns play, stop and seek calls into state that the AudioSystem reads: a start marks the clip or
 * a one-shot as playing under a fresh voice id and registers the source, AdvanceClock then moves
 * the positions, and CollectVoices describes them for the mixer. A voice id stands for one
 * continuous run of sound. The mixer keeps its own position per id, so a restart or jump must cut
 * the old id and take a new one to be heard. Running out on this clock cuts nothing, which lets
 * the device finish the tail.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_system.h"
#include "engine/audio/mixer.h"
#include "engine/audio/play_cursor.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace vexa {
namespace {

// Ids start at 1, so the 0 an unplayed source holds matches no voice. The counter is a plain
// static, so sources must be started from one thread.
uint64_t NextVoiceId() {
    static uint64_t next = 0;
    return ++next;
}

// Needed before std::clamp, which lets a NaN through because every comparison with it is false.
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == clip_) return;
    if (playing_) CutVoice(voiceId_);
    playing_ = false;
    // The pause flag also covers one-shots, so it survives the swap only while some are still
    // held.
    paused_ = paused_ && !oneShots_.empty();
    position_ = 0;
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) { volume_ = std::clamp(Finite(volume, volume_), 0.f, 1.f); }
void AudioSource::SetPitch(float pitch) { pitch_ = std::clamp(Finite(pitch, pitch_), -kMaxPitch, kMaxPitch); }
void AudioSource::SetSpatialBlend(float blend) { spatialBlend_ = std::clamp(Finite(blend, 0.f), 0.f, 1.f); }

void AudioSource::CutVoice(uint64_t voiceId) {
    if (AudioSystem* system = AudioSystem::Find()) system->CutVoice(voiceId);
}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::Warning(std::string("AudioSource on '") + name() + "': " + what + " on a disabled audio source is ignored");
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    if (!clip_) {
        Log::Warning("AudioSource on '" + name() + "': Play without a clip");
        return;
    }
    // playing_ stays true while paused, so a paused clip restarts too. A stopped one keeps
    // position_, which is how SetTime before Play picks the start.
    if (playing_) {
        CutVoice(voiceId_);
        position_ = 0;
    }
    if (pitch_ < 0 && position_ <= 0) position_ = clip_->lengthSeconds();
    playing_ = true;
    // The flag is shared, so this also releases one-shots held by Pause.
    paused_ = false;
    voiceId_ = NextVoiceId();
    Track();
}

void AudioSource::Stop() {
    if (playing_) CutVoice(voiceId_);
    for (const OneShot& shot : oneShots_) CutVoice(shot.voiceId);
    playing_ = false;
    paused_ = false;
    position_ = 0;
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (HasVoices()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    if (!clip) {
        Log::Warning("AudioSource on '" + name() + "': PlayOneShot without a clip");
        return;
    }
    // New one-shots go to the back, so the front is the oldest.
    if (oneShots_.size() >= kMaxOneShots) {
        CutVoice(oneShots_.front().voiceId);
        oneShots_.erase(oneShots_.begin());
    }
    const double start = pitch_ < 0 ? clip->lengthSeconds() : 0.0;
    // paused_ is left alone: a one-shot added to a paused source waits with the rest.
    oneShots_.push_back({std::move(clip), start, std::max(Finite(volumeScale, 1.f), 0.f), NextVoiceId()});
    Track();
}

bool AudioSource::isPlaying() const { return !paused_ && HasVoices(); }

void AudioSource::SetTime(float seconds) {
    const double length = clip_ ? clip_->lengthSeconds() : 0.0;
    position_ = std::clamp(static_cast<double>(Finite(seconds, 0.f)), 0.0, length);
    if (!playing_) return;
    CutVoice(voiceId_);  // the device jumps with us
    voiceId_ = NextVoiceId();
}

int AudioSource::timeSamples() const {
    if (!clip_) return 0;
    // 1.5 s into a 44100 Hz clip reads as frame 66150; the min keeps the result within the clip's
    // frame count.
    return std::min(static_cast<int>(position_ * clip_->frequency()), clip_->samples());
}

void AudioSource::SetTimeSamples(int samples) {
    if (!clip_) return;
    SetTime(static_cast<float>(static_cast<double>(samples) / clip_->frequency()));
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

// The system sets tracked_, so with none installed it stays false and the next start tries again.
void AudioSource::Track() {
    if (tracked_) return;
    if (AudioSystem* system = AudioSystem::Find()) {
        system->Track(*this);
        return;
    }
    Log::Warning("AudioSource on '" + name() + "': no AudioSystem is installed, so its clock does not run");
}

bool AudioSource::AdvanceClock(double seconds) {
    // Still true while something is held, so a paused source stays in the system's list.
    if (paused_) return HasVoices();
    const double delta = seconds * pitch_;
    // clip_ is not null here: Play refuses to start without one and SetClip clears playing_. At
    // pitch 2 a 0.016 s frame moves the position by 0.032 s.
    if (playing_ && !PlayCursor::Advance(position_, delta, clip_->lengthSeconds(), loop_)) playing_ = false;
    std::erase_if(oneShots_, [&](OneShot& shot) {
        return !PlayCursor::Advance(shot.position, delta, shot.clip->lengthSeconds(), false);
    });
    return HasVoices();
}

void AudioSource::CollectVoices(std::vector<MixVoice>& out) const {
    // A muted source still submits its voices, at gain 0, so the mixer keeps their positions
    // moving.
    const float gain = mute_ ? 0.f : volume_;
    if (playing_) out.push_back({voiceId_, clip_, position_, gain, pitch_, loop_, paused_});
    for (const OneShot& shot : oneShots_)
        out.push_back({shot.voiceId, shot.clip, shot.position, gain * shot.volumeScale, pitch_, false, paused_});
}

void AudioSource::DumpState(nlohmann::json& out) const {
    out["clip"] = clip_ ? nlohmann::json(clip_->name()) : nlohmann::json(nullptr);
    out["isPlaying"] = isPlaying();
    out["time"] = time();
    out["volume"] = volume_;
    out["pitch"] = pitch_;
    out["loop"] = loop_;
    out["mute"] = mute_;
}

}  // namespace vexa
