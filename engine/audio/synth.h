#pragma once
// Sounds made from code: tones, frequency sweeps, noise bursts, layered presets and note-list tunes.
// Everything is deterministic: the same spec (and seed) always gives the same samples. Clips are
// mono at AudioClip::kSampleRate.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace vexa {

enum class Waveform { Sine, Square, Triangle, Saw };
enum class NoiseColor { White, Pink };

// Level over a sound's life: a linear rise over `attack`, then a fall towards `sustain` that is all but
// done (under 1 %) after `decay` seconds (decay 0 holds full level), and a linear fade over the last
// `release` seconds so that no sound ends on a click.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.f;
    float sustain = 0.f;
    float release = 0.005f;

    float LevelAt(float t, float duration) const;
};

struct ToneSpec {
    Waveform wave = Waveform::Sine;
    float frequency = 440.f;
    float duration = 0.25f;
    float volume = 0.8f;  // peak before the envelope
    Envelope envelope;
};

// A chirp or slide from one frequency to another; exponential sounds even to the ear.
struct SweepSpec {
    Waveform wave = Waveform::Sine;
    float startFrequency = 440.f;
    float endFrequency = 880.f;
    float duration = 0.25f;
    float volume = 0.8f;
    Envelope envelope;
    bool exponential = true;
};

// Noise through a gentle low-pass whose cutoff may move (lowPassEndHz) and an optional high-pass;
// 0 turns a filter off. The burst is scaled so that its peak is `volume`.
struct NoiseSpec {
    NoiseColor color = NoiseColor::White;
    float duration = 0.25f;
    float volume = 0.8f;
    Envelope envelope;
    float lowPassHz = 0.f;
    float lowPassEndHz = 0.f;  // 0: the cutoff stays at lowPassHz
    float highPassHz = 0.f;
    uint32_t seed = 1;
};

// One sound in a mix, starting `start` seconds in.
struct SynthLayer {
    std::variant<ToneSpec, SweepSpec, NoiseSpec> sound;
    float start = 0.f;
};

// Notes written as text: "C4 E4:0.5 G4:2 R C5", one token per note. A token is a pitch (letter A-G,
// optional # or b, octave 0-8), several joined by '+' for a chord ("C4+E4+G4"), or R for a rest, with
// an optional ":beats" length (default 1 beat).
struct TuneSpec {
    std::string notes;
    float tempo = 120.f;  // beats per minute
    Waveform wave = Waveform::Triangle;
    float volume = 0.5f;
    Envelope envelope{0.01f, 0.35f, 0.55f, 0.03f};  // per note
};

struct TuneNote {
    std::vector<float> frequencies;  // empty for a rest
    float beats = 1.f;
};

class Synth {
public:
    static constexpr int kSampleRate = AudioClip::kSampleRate;
    static constexpr float kMaxDuration = 300.f;  // seconds; longer requests are refused

    static AudioClipPtr Tone(std::string name, const ToneSpec& spec);
    static AudioClipPtr Sweep(std::string name, const SweepSpec& spec);
    static AudioClipPtr Noise(std::string name, const NoiseSpec& spec);
    // Layers summed; a mix louder than full scale is scaled down to fit.
    static AudioClipPtr Mix(std::string name, std::span<const SynthLayer> layers);

    // A tune; nullptr with an error in the log when the notes or the tempo do not parse.
    static AudioClipPtr Tune(std::string name, const TuneSpec& spec);
    // "A4" -> 440; nothing for a token that is not a pitch.
    static std::optional<float> NoteFrequency(std::string_view pitch);
    // The tokens of a note list; nothing (and `error` set) for a bad token.
    static std::optional<std::vector<TuneNote>> ParseNotes(std::string_view notes, std::string* error = nullptr);

    // The named presets ("pop", "splash", "bubble", "click", "whoosh", "sparkle"), made once and shared.
    // nullptr with a warning for an unknown name.
    static AudioClipPtr Preset(std::string_view name);
    static std::span<const std::string_view> PresetNames();

    // Raw renderers behind the clip makers: mono samples at kSampleRate.
    static std::vector<float> Render(const ToneSpec& spec);
    static std::vector<float> Render(const SweepSpec& spec);
    static std::vector<float> Render(const NoiseSpec& spec);
};

}  // namespace vexa
