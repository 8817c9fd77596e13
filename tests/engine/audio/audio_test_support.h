#pragma once
// Clips with known samples and simple measurements of sound for the audio tests.
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace vexa::testing {

// Sample i of channel c is (i + 1) / 1000 (+ 0.5 on the second channel), so every frame is told apart.
inline AudioClipPtr RampClip(int frames, int channels = 1, int frequency = AudioClip::kSampleRate) {
    std::vector<float> data;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) data.push_back((i + 1) / 1000.f + 0.5f * c);
    return AudioClip::Create("ramp", std::move(data), channels, frequency);
}

inline AudioClipPtr ConstantClip(double seconds, float value, std::string name = "constant") {
    std::vector<float> data(static_cast<size_t>(std::lround(seconds * AudioClip::kSampleRate)), value);
    return AudioClip::Create(std::move(name), std::move(data), 1);
}

// Sign changes, ignoring samples that are (all but) zero: two per period of a periodic wave.
inline int SignChanges(std::span<const float> s) {
    int changes = 0, previous = 0;
    for (float v : s) {
        const int sign = v > 1e-6f ? 1 : (v < -1e-6f ? -1 : 0);
        if (sign == 0) continue;
        if (previous != 0 && sign != previous) ++changes;
        previous = sign;
    }
    return changes;
}

inline float Rms(std::span<const float> s) {
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0.f : static_cast<float>(std::sqrt(sum / s.size()));
}

inline float Peak(std::span<const float> s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

// How jagged a signal is: mean step between neighbours over mean level. High for bright noise.
inline float Roughness(std::span<const float> s) {
    double steps = 0, level = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        steps += std::fabs(s[i] - s[i - 1]);
        level += std::fabs(s[i]);
    }
    return level > 0 ? static_cast<float>(steps / level) : 0.f;
}

inline std::span<const float> Window(std::span<const float> s, double fromSeconds, double toSeconds) {
    const size_t a = static_cast<size_t>(fromSeconds * AudioClip::kSampleRate);
    const size_t b = std::min(s.size(), static_cast<size_t>(toSeconds * AudioClip::kSampleRate));
    return a < b ? s.subspan(a, b - a) : std::span<const float>{};
}

}  // namespace vexa::testing
