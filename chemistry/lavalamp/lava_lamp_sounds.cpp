/*
 * Builds the whole set of clips on the first call to Sounds() and returns the same struct from
 * then on. Make fills it from three sources: named presets, frequency sweeps and tunes written as
 * note strings.
 */
#include "chemistry/lavalamp/lava_lamp_sounds.h"

#include "engine/audio/synth.h"
#include "ui/kit/kit_sounds.h"

namespace pombo::lavalamp {

using vexa::Synth;

namespace {

constexpr auto Tune = kit::TuneClip;

// The direction follows from the order of the two frequencies: absorb climbs from 300 to 900,
// eject falls from 900 to 250.
vexa::AudioClipPtr Sweep(const char* name, float from, float to, float seconds) {
    vexa::SweepSpec spec;
    spec.startFrequency = from;
    spec.endFrequency = to;
    spec.duration = seconds;
    spec.volume = 0.5f;
    spec.envelope = {0.02f, 0.f, 0.f, 0.1f};
    return Synth::Sweep(name, spec);
}

LavaLampSounds Make() {
    LavaLampSounds s;
    s.click = Synth::Preset("click");
    s.solutionBtn = Synth::Preset("splash");
    s.firstTransition = Synth::Preset("whoosh");
    s.pipetaClick = Synth::Preset("pop");
    s.tablet = Synth::Preset("bubble");
    s.itsMagic = Synth::Preset("sparkle");
    s.firstEntryKids = Tune("firstEntryKids", "C5:0.5 E5:0.5 G5", 200, vexa::Waveform::Square, 0.3f);
    s.secondEntryKids = Tune("secondEntryKids", "G4:0.5 C5:0.5 E5:0.5 G5", 200, vexa::Waveform::Square, 0.3f);
    s.thirdEntryKids = Tune("thirdEntryKids", "C5:0.5 E5:0.5 G5:0.5 C6:2", 180, vexa::Waveform::Square, 0.3f);
    s.absorb = Sweep("absorb", 300, 900, 0.6f);
    s.eject = Sweep("eject", 900, 250, 0.6f);
    s.music = Tune("lavaLampMusic", "C4 E4 G4 E4 F4 A4 C5 A4 G4 E4 C4 E4 D4 F4 B3:2", 110, vexa::Waveform::Triangle, 0.35f);
    // The order carries meaning: calm, happy, wild, so index 0 belongs to one tablet and index 2
    // to three.
    s.resultSongs = {
        Tune("resultSong0", "C4:2 E4:2 G4:2 E4:2 F4:2 A4:2 G4:4", 80, vexa::Waveform::Sine, 0.45f),
        Tune("resultSong1", "C4 E4 G4 C5 A4 F4 G4:2 E4 G4 C5 E5 D5 B4 C5:2", 130, vexa::Waveform::Triangle, 0.45f),
        Tune("resultSong2", "C5:0.5 E5:0.5 G5:0.5 C6:0.5 B5:0.5 G5:0.5 E5:0.5 C5:0.5 D5:0.5 F5:0.5 A5:0.5 D6:0.5 C6:2",
             170, vexa::Waveform::Square, 0.3f),
    };
    return s;
}

}  // namespace

const LavaLampSounds& Sounds() {
    // A local static delays synthesis until first use and is initialised once even with several
    // threads; the returned reference stays valid until the program's statics are destroyed.
    static const LavaLampSounds sounds = Make();
    return sounds;
}

}  // namespace pombo::lavalamp
