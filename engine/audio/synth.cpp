/*
 * Computes sounds from specs as float vectors and wraps them into mono clips. Tones and sweeps run
 * a phase through a waveform, noise runs a seeded generator through optional filters, and the
 * envelope shapes each sample. Mix renders its layers through the same Render functions, adds them
 * at their start times and turns the sum down if it would clip. Nothing is kept between calls, so
 * the same spec and seed give the same sound. A sound without samples ends as null with a logged
 * error.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/log.h"

namespace vexa {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

size_t SampleCount(float seconds) {
    // Written as a negated test so that NaN also gives 0. The cap is applied before the
    // multiplication, so an infinite length stays convertible.
    if (!(seconds > 0)) return 0;
    return static_cast<size_t>(std::lround(std::min(seconds, Synth::kMaxDuration) * Synth::kSampleRate));
}

// Expects a phase in [0, 1), one full cycle. The triangle goes from -1 at phase 0 through 0 at
// 0.25 to 1 at 0.5 and back.
float WaveAt(Waveform wave, double phase) {
    switch (wave) {
        case Waveform::Sine: return static_cast<float>(std::sin(kTwoPi * phase));
        case Waveform::Square: return phase < 0.5 ? 1.f : -1.f;
        case Waveform::Triangle: return static_cast<float>(1.0 - 4.0 * std::fabs(phase - 0.5));
        case Waveform::Saw: return static_cast<float>(2.0 * phase - 1.0);
    }
    return 0.f;
}

// Half the sample rate is the highest frequency samples can carry. The floor of 1 keeps Slide's
// division and power valid.
float ClampFrequency(float hz) { return std::clamp(hz, 1.f, Synth::kSampleRate * 0.5f); }

// Frequency `t` of the way through a slide from f0 to f1.
float Slide(float f0, float f1, float t, bool exponential) {
    // Equal ratios in equal times: halfway from 100 to 400 Hz this gives 200, the straight slide
    // 250. Both ends must be above zero.
    if (exponential) return f0 * std::pow(f1 / f0, t);
    return f0 + (f1 - f0) * t;
}

std::vector<float> Oscillate(Waveform wave, float f0, float f1, bool exponential, float duration, float volume,
                             const Envelope& envelope) {
    std::vector<float> out(SampleCount(duration));
    if (out.empty()) return out;
    f0 = ClampFrequency(f0);
    f1 = ClampFrequency(f1);
    // Taken from the rounded sample count, not from `duration`, so the envelope and the slide
    // match the samples actually written.
    const float seconds = static_cast<float>(out.size()) / Synth::kSampleRate;
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / Synth::kSampleRate;
        out[i] = volume * envelope.LevelAt(t, seconds) * WaveAt(wave, phase);
        // Adding up small steps keeps the wave continuous while the frequency changes; computing
        // frequency times time would make the phase jump. At 441 Hz and 44100 samples per second
        // each step is 0.01 of a cycle.
        phase += Slide(f0, f1, t / seconds, exponential) / Synth::kSampleRate;
        // Keeps just the fraction, as WaveAt needs, and stops a long sound from losing precision.
        phase -= std::floor(phase);
    }
    return out;
}

// xorshift32 seeded through splitmix so that neighbouring seeds give unrelated noise.
class NoiseSource {
public:
    explicit NoiseSource(uint32_t seed) {
        uint64_t z = seed + 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        state_ = static_cast<uint32_t>(z ^ (z >> 31));
        // Xorshift never leaves zero, so a zero state would give a constant instead of noise.
        if (state_ == 0) state_ = 0x6D2B79F5u;
    }
    float White() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Maps the states 1 to 2^32 - 1 onto -1 to 1.
        return static_cast<float>(state_) / 2147483647.5f - 1.f;
    }
    // Paul Kellet's pink filter over the white source.
    float Pink() {
        const float w = White();
        // Each running value forgets at its own rate, so their sum favours low frequencies over
        // high ones.
        b_[0] = 0.99886f * b_[0] + w * 0.0555179f;
        b_[1] = 0.99332f * b_[1] + w * 0.0750759f;
        b_[2] = 0.96900f * b_[2] + w * 0.1538520f;
        b_[3] = 0.86650f * b_[3] + w * 0.3104856f;
        b_[4] = 0.55000f * b_[4] + w * 0.5329522f;
        b_[5] = -0.7616f * b_[5] - w * 0.0168980f;
        const float pink = b_[0] + b_[1] + b_[2] + b_[3] + b_[4] + b_[5] + b_[6] + w * 0.5362f;
        // Set after the sum is taken, so this term adds the previous white sample; moving it up
        // would change the filter.
        b_[6] = w * 0.115926f;
        return pink * 0.11f;
    }

private:
    uint32_t state_;
    float b_[7] = {};
};

// The share of the remaining gap a one-pole filter closes per sample: about 0.13 for 1000 Hz at
// 44100 samples per second, nearer 1 for higher cutoffs.
float OnePoleCoefficient(float cutoffHz) {
    return 1.f - static_cast<float>(std::exp(-kTwoPi * ClampFrequency(cutoffHz) / Synth::kSampleRate));
}

void ScalePeakTo(std::vector<float>& samples, float peak) {
    float current = 0.f;
    for (float v : samples) current = std::max(current, std::fabs(v));
    // Silence has no peak to scale and would divide by zero.
    if (current <= 0.f) return;
    const float gain = peak / current;
    for (float& v : samples) v *= gain;
}

AudioClipPtr MakeClip(std::string name, std::vector<float> samples) {
    if (samples.empty()) {
        Log::Error("synth: '" + name + "' has no length");
        return nullptr;
    }
    return AudioClip::Create(std::move(name), std::move(samples), 1, Synth::kSampleRate);
}

float DurationOf(const SynthLayer& layer) {
    // Needs a `duration` field in every alternative of the variant; one without it does not
    // compile.
    return std::visit([](const auto& spec) { return spec.duration; }, layer.sound);
}

}  // namespace

// Rises through the attack, falls towards sustain, then fades over the release. With attack 0.1,
// decay 0.2, sustain 0.5, release 0.2 and duration 1, the level is 0.5 at 0.05 s, about 0.503 at
// 0.3 s and 0.25 at 0.9 s.
float Envelope::LevelAt(float t, float duration) const {
    if (t < 0 || t > duration) return 0.f;
    float level;
    if (attack > 0 && t < attack) {
        level = t / attack;
    } else if (decay > 0) {
        constexpr float kDecayRate = 5.f;  // e^-5 < 1 % of the way left after `decay` seconds
        const float since = t - std::max(attack, 0.f);
        level = sustain + (1.f - sustain) * std::exp(-kDecayRate * since / decay);
    } else {
        // Without a decay the level stays full after the attack, and sustain plays no part.
        level = 1.f;
    }
    const float tail = duration - t;
    // Multiplied in, so a release that overlaps the attack or decay still reaches zero at the end
    // without a jump.
    if (release > 0 && tail < release) level *= tail / release;
    return std::clamp(level, 0.f, 1.f);
}

std::vector<float> Synth::Render(const ToneSpec& s) {
    return Oscillate(s.wave, s.frequency, s.frequency, false, s.duration, s.volume, s.envelope);
}

std::vector<float> Synth::Render(const SweepSpec& s) {
    return Oscillate(s.wave, s.startFrequency, s.endFrequency, s.exponential, s.duration, s.volume, s.envelope);
}

std::vector<float> Synth::Render(const NoiseSpec& s) {
    std::vector<float> out(SampleCount(s.duration));
    if (out.empty()) return out;
    NoiseSource noise(s.seed);
    const bool lowPass = s.lowPassHz > 0;
    const float startCutoff = lowPass ? ClampFrequency(s.lowPassHz) : 0.f;
    // Without an end cutoff the slide runs between equal values, so the filter stays fixed.
    const float endCutoff = s.lowPassEndHz > 0 ? ClampFrequency(s.lowPassEndHz) : startCutoff;
    const float highPass = s.highPassHz > 0 ? OnePoleCoefficient(s.highPassHz) : 0.f;
    const float seconds = static_cast<float>(out.size()) / kSampleRate;
    float lp1 = 0, lp2 = 0, hp = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        float x = s.color == NoiseColor::Pink ? noise.Pink() : noise.White();
        if (lowPass) {
            // Two one-pole stages: a softer, rounder roll-off than one.
            const float a = OnePoleCoefficient(Slide(startCutoff, endCutoff, t / seconds, true));
            lp1 += a * (x - lp1);
            lp2 += a * (lp1 - lp2);
            x = lp2;
        }
        if (highPass > 0) {
            // hp follows the slow part of the signal; subtracting it leaves the high frequencies.
            hp += highPass * (x - hp);
            x -= hp;
        }
        out[i] = x * s.envelope.LevelAt(t, seconds);
    }
    // Filtering and the envelope change the level by an amount that depends on the noise, so
    // volume is applied last, as the exact peak: 0.5 gives a loudest sample of 0.5.
    ScalePeakTo(out, s.volume);
    return out;
}

AudioClipPtr Synth::Tone(std::string name, const ToneSpec& spec) { return MakeClip(std::move(name), Render(spec)); }
AudioClipPtr Synth::Sweep(std::string name, const SweepSpec& spec) { return MakeClip(std::move(name), Render(spec)); }
AudioClipPtr Synth::Noise(std::string name, const NoiseSpec& spec) { return MakeClip(std::move(name), Render(spec)); }

AudioClipPtr Synth::Mix(std::string name, std::span<const SynthLayer> layers) {
    float end = 0.f;
    // A negative start counts as 0, as it does in SampleCount below. Layers at 0 for 0.3 s and at
    // 0.2 for 0.5 s end at 0.7 s.
    for (const SynthLayer& layer : layers) end = std::max(end, std::max(layer.start, 0.f) + DurationOf(layer));
    // An overlong mix is refused, whereas a single sound is cut short by SampleCount.
    if (end > kMaxDuration) {
        Log::Error("synth: '" + name + "' is longer than the limit");
        return nullptr;
    }
    std::vector<float> mix(SampleCount(end));
    for (const SynthLayer& layer : layers) {
        const std::vector<float> part = std::visit([](const auto& spec) { return Render(spec); }, layer.sound);
        const size_t offset = std::min(SampleCount(layer.start), mix.size());
        // Starts and lengths are rounded separately, so a part can reach past the end of the mix
        // by a sample; the excess is dropped.
        const size_t count = std::min(part.size(), mix.size() - offset);
        for (size_t i = 0; i < count; ++i) mix[offset + i] += part[i];
    }
    float peak = 0.f;
    for (float v : mix) peak = std::max(peak, std::fabs(v));
    // Quieter mixes keep their level. A peak of 1.4 scales everything by 0.7.
    if (peak > 1.f) ScalePeakTo(mix, 0.98f);
    return MakeClip(std::move(name), std::move(mix));
}

}  // namespace vexa
