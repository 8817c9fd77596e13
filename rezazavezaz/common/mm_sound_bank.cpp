/*
 * Synthesises the marker maker's effects and music and hands them out as shared clips. Fill loads
 * the effect fields of an MM_Sounds, while the chart slide and the tune are fetched through their
 * own functions. Clips built here go through Cached, whose table outlives any one scene; the
 * presets are asked of Synth on each Fill.
 */
#include "rezazavezaz/common/mm_sound_bank.h"

#include <functional>
#include <map>
#include <string>

#include "engine/audio/synth.h"
#include "rezazavezaz/common/mm_sounds.h"

namespace pombo::mm_sound_bank {

using namespace vexa;

namespace {

// The name is the whole key, so two sounds under one name would both get the clip made first. A
// null result isn't kept: the next call runs `make` again.
AudioClipPtr Cached(const std::string& name, const std::function<AudioClipPtr()>& make) {
    static std::map<std::string, AudioClipPtr> clips;
    auto& slot = clips[name];
    if (!slot) slot = make();
    return slot;
}

AudioClipPtr RackSlide() {
    return Cached("MM_RackSlide", [] {
        return Synth::Sweep("MM_RackSlide", SweepSpec{Waveform::Triangle, 260.f, 420.f, 0.3f, 0.5f, Envelope{0.01f, 0.25f, 0.f, 0.03f}});
    });
}

AudioClipPtr Squeeze() {
    return Cached("MM_Squeeze", [] {
        const SynthLayer layers[] = {
            {NoiseSpec{NoiseColor::Pink, 0.18f, 0.5f, Envelope{0.01f, 0.12f, 0.f, 0.02f}, 1800.f, 600.f, 150.f, 5u}, 0.f},
            {SweepSpec{Waveform::Sine, 500.f, 240.f, 0.15f, 0.4f, Envelope{0.005f, 0.12f, 0.f, 0.02f}}, 0.f},
        };
        return Synth::Mix("MM_Squeeze", layers);
    });
}

AudioClipPtr Burst() {
    return Cached("MM_Burst", [] {
        // The two tones enter 0.12 s and 0.22 s into the noise; the later one ends at 0.22 + 0.35
        // = 0.57 s, inside the noise's 0.6 s.
        const SynthLayer layers[] = {
            {NoiseSpec{NoiseColor::Pink, 0.6f, 0.8f, Envelope{0.005f, 0.45f, 0.f, 0.05f}, 5000.f, 400.f, 60.f, 17u}, 0.f},
            {ToneSpec{Waveform::Triangle, 523.25f, 0.35f, 0.35f, Envelope{0.005f, 0.3f, 0.f, 0.03f}}, 0.12f},
            {ToneSpec{Waveform::Triangle, 783.99f, 0.35f, 0.35f, Envelope{0.005f, 0.3f, 0.f, 0.03f}}, 0.22f},
        };
        return Synth::Mix("MM_Burst", layers);
    });
}

AudioClipPtr Absorbing() {
    return Cached("MM_Absorbing", [] {
        // Two seconds of a soft gurgle that loops without a seam (it fades at both ends).
        return Synth::Noise("MM_Absorbing", NoiseSpec{NoiseColor::Pink, 2.f, 0.35f, Envelope{0.05f, 0.f, 1.f, 0.05f}, 900.f, 0.f, 120.f, 29u});
    });
}

AudioClipPtr CloseTap() {
    return Cached("MM_CloseTap", [] {
        return Synth::Sweep("MM_CloseTap", SweepSpec{Waveform::Sine, 700.f, 350.f, 0.12f, 0.6f, Envelope{0.002f, 0.1f, 0.f, 0.01f}});
    });
}

}  // namespace

// Has to run before an effect is wanted: MM_Sounds plays nothing for a clip that is still null.
void Fill(MM_Sounds& sounds) {
    sounds.bar2 = RackSlide();
    sounds.squishi = Squeeze();
    sounds.paintDrop = Synth::Preset("bubble");
    sounds.explotion = Burst();
    sounds.bar = Synth::Preset("whoosh");
    sounds.button1 = Synth::Preset("pop");
    sounds.click = Synth::Preset("click");
    sounds.closeClick = CloseTap();
    sounds.absorbing = Absorbing();
}

AudioClipPtr ChartSlide() {
    return Cached("MM_ChartSlide", [] {
        return Synth::Sweep("MM_ChartSlide", SweepSpec{Waveform::Triangle, 300.f, 900.f, 0.7f, 0.45f, Envelope{0.02f, 0.f, 1.f, 0.08f}});
    });
}

AudioClipPtr Music() {
    return Cached("MM_Music", [] {
        TuneSpec tune;
        // The space that ends the first string keeps G3:2 and C4 apart once the two literals join.
        // Each string adds up to 16 beats, so the tune comes round evenly when looped.
        tune.notes = "C4 E4 G4 E4 F4 A4 C5 A4 G4 E4 C4 E4 D4:2 G3:2 "
                     "C4 E4 G4 C5 A4 F4 D4 F4 E4 G4 C5 G4 C4:4";
        tune.tempo = 112.f;
        tune.volume = 0.25f;
        return Synth::Tune("MM_Music", tune);
    });
}

}  // namespace pombo::mm_sound_bank
