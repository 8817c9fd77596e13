/*
 * Synthesises the assembly machine's two sounds. Each function keeps its clip in a local static,
 * built by a lambda on the first call and returned by every later one, so changes to a spec show
 * only after a restart.
 */
#include "rezazavezaz/common/workshop_sounds.h"

#include <array>

#include "engine/audio/synth.h"

namespace pombo::workshop_sounds {

using namespace vexa;

AudioClipPtr AssemblyClank() {
    static const AudioClipPtr clip = [] {
        NoiseSpec hiss;
        hiss.duration = 0.5f;
        hiss.volume = 0.35f;
        hiss.lowPassHz = 2400.f;
        hiss.lowPassEndHz = 600.f;
        hiss.envelope = {0.02f, 0.4f, 0.f, 0.05f};
        ToneSpec clank;
        clank.wave = Waveform::Square;
        clank.frequency = 180.f;
        clank.duration = 0.12f;
        clank.volume = 0.45f;
        clank.envelope = {0.002f, 0.1f, 0.f, 0.02f};
        // Copied once `clank` is complete, so the two differ only in pitch. The strikes start at
        // 0.05, 0.3 and 0.55 s; the last begins after the 0.5 s hiss has ended.
        ToneSpec clankHigh = clank;
        clankHigh.frequency = 240.f;
        const std::array<SynthLayer, 4> layers{SynthLayer{hiss, 0.f}, SynthLayer{clank, 0.05f},
                                               SynthLayer{clankHigh, 0.3f}, SynthLayer{clank, 0.55f}};
        return Synth::Mix("mm_assembly_clank", layers);
    }();
    return clip;
}

AudioClipPtr PowerUp() {
    static const AudioClipPtr clip = [] {
        TuneSpec tune;
        tune.notes = "C5:0.5 E5:0.5 G5:0.5 C6:0.5 E6:0.5 G6:1.5";
        tune.tempo = 420.f;
        tune.wave = Waveform::Square;
        tune.volume = 0.3f;
        return Synth::Tune("mm_power_up", tune);
    }();
    return clip;
}

}  // namespace pombo::workshop_sounds
