// The stock sound effects, each a small recipe of layers, made on first use and cached by name.
#include <array>
#include <string>

#include "engine/audio/clip_cache.h"
#include "engine/audio/synth.h"
#include "engine/core/log.h"

namespace vexa {
namespace {

// A quick downward blip with a touch of air: a bubble bursting, a cork.
AudioClipPtr MakePop(const std::string& name) {
    const SynthLayer layers[] = {
        {SweepSpec{Waveform::Sine, 900.f, 180.f, 0.12f, 0.9f, Envelope{0.002f, 0.09f, 0.f, 0.01f}}, 0.f},
        {NoiseSpec{NoiseColor::White, 0.03f, 0.25f, Envelope{0.001f, 0.02f, 0.f, 0.005f}, 3000.f, 0.f, 0.f, 11u}, 0.f},
    };
    return Synth::Mix(name, layers);
}

// A tiny tick: a high-passed noise grain over a short square blip.
AudioClipPtr MakeClick(const std::string& name) {
    const SynthLayer layers[] = {
        {NoiseSpec{NoiseColor::White, 0.04f, 0.6f, Envelope{0.0005f, 0.015f, 0.f, 0.003f}, 0.f, 0.f, 1500.f, 23u}, 0.f},
        {ToneSpec{Waveform::Square, 1800.f, 0.015f, 0.35f, Envelope{0.0005f, 0.01f, 0.f, 0.003f}}, 0.f},
    };
    return Synth::Mix(name, layers);
}

// An underwater "bloop": a sine that slides up quickly, then a smaller echo.
AudioClipPtr MakeBubble(const std::string& name) {
    const SynthLayer layers[] = {
        {SweepSpec{Waveform::Sine, 320.f, 1100.f, 0.12f, 0.85f, Envelope{0.004f, 0.1f, 0.f, 0.01f}}, 0.f},
        {SweepSpec{Waveform::Sine, 500.f, 1500.f, 0.08f, 0.35f, Envelope{0.003f, 0.07f, 0.f, 0.01f}}, 0.1f},
    };
    return Synth::Mix(name, layers);
}

// Water: a burst of pink noise whose brightness falls away, with droplets on top.
AudioClipPtr MakeSplash(const std::string& name) {
    const SynthLayer layers[] = {
        {NoiseSpec{NoiseColor::Pink, 0.7f, 0.8f, Envelope{0.01f, 0.55f, 0.f, 0.05f}, 6000.f, 700.f, 120.f, 37u}, 0.f},
        {SweepSpec{Waveform::Sine, 600.f, 1400.f, 0.07f, 0.3f, Envelope{0.003f, 0.06f, 0.f, 0.01f}}, 0.08f},
        {SweepSpec{Waveform::Sine, 800.f, 1900.f, 0.06f, 0.25f, Envelope{0.003f, 0.05f, 0.f, 0.01f}}, 0.2f},
        {SweepSpec{Waveform::Sine, 500.f, 1200.f, 0.07f, 0.2f, Envelope{0.003f, 0.06f, 0.f, 0.01f}}, 0.33f},
    };
    return Synth::Mix(name, layers);
}

// Air rushing past: pink noise that swells and fades while its cutoff opens.
AudioClipPtr MakeWhoosh(const std::string& name) {
    const SynthLayer layers[] = {
        {NoiseSpec{NoiseColor::Pink, 0.5f, 0.8f, Envelope{0.2f, 0.3f, 0.f, 0.03f}, 350.f, 3000.f, 80.f, 41u}, 0.f},
    };
    return Synth::Mix(name, layers);
}

// A magic twinkle: a rising arpeggio of bright, quickly fading triangle notes.
AudioClipPtr MakeSparkle(const std::string& name) {
    const Envelope ping{0.002f, 0.22f, 0.f, 0.02f};
    const SynthLayer layers[] = {
        {ToneSpec{Waveform::Triangle, 1046.5f, 0.3f, 0.45f, ping}, 0.f},    // C6
        {ToneSpec{Waveform::Triangle, 1318.5f, 0.3f, 0.45f, ping}, 0.07f},  // E6
        {ToneSpec{Waveform::Triangle, 1568.0f, 0.3f, 0.45f, ping}, 0.14f},  // G6
        {ToneSpec{Waveform::Triangle, 2093.0f, 0.3f, 0.45f, ping}, 0.21f},  // C7
        {ToneSpec{Waveform::Sine, 2637.0f, 0.39f, 0.25f, ping}, 0.21f},     // E7 shimmer
    };
    return Synth::Mix(name, layers);
}

struct PresetRecipe {
    std::string_view name;
    AudioClipPtr (*make)(const std::string& name);
};

constexpr std::array kPresets = {
    PresetRecipe{"pop", MakePop},       PresetRecipe{"click", MakeClick},   PresetRecipe{"bubble", MakeBubble},
    PresetRecipe{"splash", MakeSplash}, PresetRecipe{"whoosh", MakeWhoosh}, PresetRecipe{"sparkle", MakeSparkle},
};

constexpr std::array<std::string_view, kPresets.size()> kPresetNames = [] {
    std::array<std::string_view, kPresets.size()> names{};
    for (size_t i = 0; i < kPresets.size(); ++i) names[i] = kPresets[i].name;
    return names;
}();

}  // namespace

std::span<const std::string_view> Synth::PresetNames() { return kPresetNames; }

AudioClipPtr Synth::Preset(std::string_view name) {
    for (const PresetRecipe& recipe : kPresets) {
        if (recipe.name != name) continue;
        // A prefix keeps presets apart from clips that callers cache under their own names.
        const std::string key = "preset:" + std::string(name);
        return ClipCache::GetOrCreate(key, [&] { return recipe.make(std::string(name)); });
    }
    Log::Warning("synth: no preset named '" + std::string(name.substr(0, 64)) + "'");
    return nullptr;
}

}  // namespace vexa
