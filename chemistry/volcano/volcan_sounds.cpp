/*
 * Builds the volcano's clips from synth presets, note strings, noise and sweeps. Rumble, Slide and
 * Tune cover the recurring kinds, Make fills one VolcanSounds with them, and Shared runs Make on
 * its first call and hands out that same set from then on.
 */
#include "chemistry/volcano/volcan_sounds.h"

#include <array>

#include "engine/audio/synth.h"
#include "ui/kit/kit_sounds.h"

namespace pombo {

using vexa::Synth;

namespace {

// A function pointer carries no default arguments, so each call through Tune has to pass every
// parameter.
constexpr auto Tune = kit::TuneClip;

// Pink noise under a low-pass filter with a start and an end cutoff in Hz. An end above the start
// opens the sound up, as in the 120 to 600 build-up; one below it dulls the sound, as in the 3000
// to 800 burn.
vexa::AudioClipPtr Rumble(const char* name, float seconds, float lowPass, float lowPassEnd, float volume) {
    vexa::NoiseSpec spec;
    spec.color = vexa::NoiseColor::Pink;
    spec.duration = seconds;
    spec.volume = volume;
    spec.lowPassHz = lowPass;
    spec.lowPassEndHz = lowPassEnd;
    spec.envelope = {0.3f, 0.f, 0.f, 0.4f};
    return Synth::Noise(name, spec);
}

// The order of the frequencies sets the direction: 300 to 900 rises, 900 to 300 falls.
vexa::AudioClipPtr Slide(const char* name, vexa::Waveform wave, float from, float to, float seconds, float volume) {
    vexa::SweepSpec spec;
    spec.wave = wave;
    spec.startFrequency = from;
    spec.endFrequency = to;
    spec.duration = seconds;
    spec.volume = volume;
    spec.envelope = {0.02f, 0.f, 0.f, 0.08f};
    return Synth::Sweep(name, spec);
}

VolcanSounds Make() {
    VolcanSounds s;
    s.click = Synth::Preset("click");
    s.tablet = Synth::Preset("pop");
    s.firstEntryAnim = Synth::Preset("sparkle");
    s.numberChange = Tune("VolNumber", "E6:0.5", 240, vexa::Waveform::Sine, 0.5f);
    s.volcanEntry = Synth::Preset("whoosh");
    s.changeVolcan = Slide("VolChange", vexa::Waveform::Triangle, 300, 900, 0.3f, 0.5f);
    s.changleBottle = Synth::Preset("bubble");
    s.volcanPreExplotion = Rumble("VolPreEruption", 3.f, 120, 600, 0.7f);
    s.volcanScreamExplotion = Slide("VolScream", vexa::Waveform::Saw, 900, 300, 0.9f, 0.45f);
    s.punchTrack = Tune("VolPunch", "E3 E3 G3 E3 A3 G3 E3 D3 E3 E3 G3 E3 B3 A3 G3 E3", 200, vexa::Waveform::Square, 0.35f);
    s.volcanAwwExplotion = Slide("VolAww", vexa::Waveform::Sine, 520, 260, 1.0f, 0.55f);
    s.finalLaugh = Tune("VolLaugh", "A5:0.5 R:0.25 G5:0.5 R:0.25 A5:0.5 R:0.25 C6:1", 260, vexa::Waveform::Triangle, 0.5f);
    s.finalBurn = Rumble("VolBurn", 1.2f, 3000, 800, 0.5f);
    s.music = Tune("VolMusic", "C4 E4 G4 E4 F4 A4 C5 A4 G4 B4 D5 B4 C5 G4 E4 G4", 132, vexa::Waveform::Triangle, 0.3f);
    s.closingTrack = Tune("VolClosing", "C5 G4 E4 G4 C5:2 D5 E5 D5 C5:2 G4:2 C5:4", 120, vexa::Waveform::Sine, 0.4f);
    vexa::ToneSpec hum;
    hum.wave = vexa::Waveform::Triangle;
    // 180 Hz for 1 second is 180 whole cycles, so the wave ends where it began and can repeat
    // without a jump. Keep frequency times duration a whole number when changing either.
    hum.frequency = 180;
    hum.duration = 1.f;
    hum.volume = 0.25f;
    hum.envelope = {0.f, 0.f, 1.f, 0.f};
    s.thermometerHum = Synth::Tone("VolThermometer", hum);
    s.eruption = Rumble("VolEruption", 4.f, 400, 1500, 0.9f);
    vexa::NoiseSpec brush;
    brush.duration = 0.5f;
    brush.volume = 0.2f;
    // The two cutoffs leave a band from 600 to 2500 Hz; the high-pass has to stay below the
    // low-pass or little would remain.
    brush.lowPassHz = 2500;
    brush.highPassHz = 600;
    brush.envelope = {0.f, 0.f, 1.f, 0.f};
    s.painting = Synth::Noise("VolPainting", brush);
    return s;
}

}  // namespace

const VolcanSounds& VolcanSounds::Shared() {
    // The first call pays for all the synthesis, so make it where a pause does not show. The
    // language guarantees that this initialisation runs once even with several threads.
    static const VolcanSounds sounds = Make();
    return sounds;
}

}  // namespace pombo
