/*
 * Mixes voices into interleaved float samples across two threads. Submit swaps a new MixState in
 * under the mutex; the next Render adopts it under the same mutex, matching voices by id with
 * those already playing, and then mixes outside the lock. Clips the device lets go of travel back
 * through retired_ for Submit to free, because freeing memory could stall the rendering thread.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/play_cursor.h"

namespace vexa {

Mixer::Mixer() {
    // Room for a full mix up front: the device's thread should not allocate.
    playing_.reserve(kMaxVoices);
    next_.reserve(kMaxVoices);
    retired_.reserve(kMaxVoices * 4);
}

void Mixer::SetOutputFormat(int sampleRate, int channels) {
    sampleRate_ = std::max(sampleRate, 1);
    channels_ = std::max(channels, 1);
}

void Mixer::Submit(MixState state) {
    if (state.voices.size() > kMaxVoices) state.voices.resize(kMaxVoices);
    std::vector<AudioClipPtr> freed;
    // The swap below makes this vector the next retired_, and Adopt pushes there only while
    // capacity lasts, so it needs the same room.
    freed.reserve(kMaxVoices * 4);
    {
        std::lock_guard lock(mutex_);
        std::swap(pending_, state);
        pendingFresh_ = true;
        std::swap(freed, retired_);
    }
    // A state the device never took and the clips it let go of are released here, on the main thread.
}

void Mixer::Adopt(const MixState& state) {
    // Builds the new list in next_: submitted voices first, then old ones still playing out, as
    // far as room remains.
    next_.clear();
    for (const MixVoice& v : state.voices) {
        if (!v.clip || v.clip->samples() == 0) continue;
        auto same = std::find_if(playing_.begin(), playing_.end(), [&](const Playing& p) { return p.voice.id == v.id; });
        Playing p;
        // A known id keeps the device's position and ignores startSeconds; gain, pitch, loop and
        // pause come from the new state.
        if (same != playing_.end()) {
            p.position = same->position;
            p.ended = same->ended;
        } else {
            // A start at 0.5 s in a 44100 Hz clip becomes frame 22050.
            p.position = std::clamp(v.startSeconds * v.clip->frequency(), 0.0, static_cast<double>(v.clip->samples()));
            // A backwards start at the very end begins on the last frame.
            if (v.pitch < 0 && p.position >= v.clip->samples()) p.position = v.clip->samples() - 1;
            // A forward start at the end has nothing left to play unless it loops. The ended voice
            // stays listed, so its id is recognised if it is submitted again.
            if (v.pitch >= 0 && p.position >= v.clip->samples()) p.ended = !v.loop;
            if (p.ended) p.position = 0;
        }
        p.voice = v;
        next_.push_back(std::move(p));
    }
    auto submitted = [&](uint64_t id) {
        return std::any_of(next_.begin(), next_.end(), [&](const Playing& p) { return p.voice.id == id; });
    };
    auto cut = [&](uint64_t id) { return std::find(state.cut.begin(), state.cut.end(), id) != state.cut.end(); };
    for (Playing& old : playing_) {
        if (submitted(old.voice.id)) continue;
        // A voice that ran out on the main clock plays out here; a loop never runs out, so it goes.
        const bool playsOut = !old.ended && !old.voice.loop && !cut(old.voice.id) && next_.size() < kMaxVoices;
        if (playsOut) next_.push_back(std::move(old));
        else if (retired_.size() < retired_.capacity()) retired_.push_back(std::move(old.voice.clip));
    }
    std::swap(playing_, next_);
    // After the swap this holds the previous list; clear drops it but keeps the reserved capacity.
    next_.clear();
    masterVolume_ = state.masterVolume;
    paused_ = state.paused;
}

void Mixer::Play(Playing& p, float* out, int frames) const {
    const AudioClip& clip = *p.voice.clip;
    const double length = clip.samples();
    // Clip frames per output frame: a 44100 Hz clip at pitch 2 on a 48000 Hz output steps by
    // 1.8375.
    const double step = static_cast<double>(p.voice.pitch) * clip.frequency() / sampleRate_;
    const float gain = p.voice.gain * masterVolume_;
    if (gain <= 0.f) {  // muted: keep time, skip the arithmetic
        p.ended = !PlayCursor::Advance(p.position, step * frames, length, p.voice.loop);
        return;
    }
    const int last = clip.samples() - 1;
    for (int f = 0; f < frames; ++f) {
        // Reads between frames by linear interpolation: position 10.25 is three quarters of frame
        // 10 and one quarter of frame 11. In a loop the last frame blends into the first.
        const int i0 = static_cast<int>(p.position);
        const float frac = static_cast<float>(p.position - i0);
        const int i1 = i0 < last ? i0 + 1 : (p.voice.loop ? 0 : -1);  // -1 reads as silence
        float left = clip.Sample(i0, 0) + (clip.Sample(i1, 0) - clip.Sample(i0, 0)) * frac;
        float right = left;
        if (clip.channels() > 1) right = clip.Sample(i0, 1) + (clip.Sample(i1, 1) - clip.Sample(i0, 1)) * frac;
        float* frame = out + static_cast<size_t>(f) * channels_;
        // The average keeps a mono clip at its own level, since left and right are then equal.
        if (channels_ == 1) {
            frame[0] += gain * 0.5f * (left + right);
        } else {
            // Voices add up in the buffer. With more than two output channels, the others keep the
            // zeros written by Render.
            frame[0] += gain * left;
            frame[1] += gain * right;
        }
        if (!PlayCursor::Advance(p.position, step, length, p.voice.loop)) {
            p.ended = true;
            return;
        }
    }
}

void Mixer::Render(float* out, int frames) {
    if (frames <= 0) return;
    {
        std::lock_guard lock(mutex_);
        if (pendingFresh_) {
            Adopt(pending_);
            pendingFresh_ = false;
        }
    }
    // Must come before the pause check, so a paused mixer hands out silence and not what the
    // buffer held.
    std::fill(out, out + static_cast<size_t>(frames) * channels_, 0.f);
    if (paused_) return;
    for (Playing& p : playing_)
        if (!p.ended && !p.voice.paused) Play(p, out, frames);
    // Clamped after the sum: two voices at 0.8 make 1.6, which becomes 1.
    for (size_t i = 0, n = static_cast<size_t>(frames) * channels_; i < n; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

}  // namespace vexa
