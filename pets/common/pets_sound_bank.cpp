/*
 * Clips are synthesised on first request and the same pointer is handed out afterwards. The
 * accessors go through Cached, the filtered noise loops by way of Hiss, and Fill puts two of those
 * loops, two small tunes and some named engine presets into a sound player's fields. The cache
 * takes no lock, so calls belong on one thread.
 */
#include "pets/common/pets_sound_bank.h"

#include <functional>
#include <map>
#include <string>

#include "engine/audio/synth.h"
#include "pets/tutorial/pt_sounds.h"
#include "ui/kit/kit_sounds.h"

namespace pombo::pets_sounds {

using namespace vexa;

namespace {

// The name alone is the key, so two different sounds must not share one: the second would receive
// the first one's clip. A new slot starts null and is filled by make; if make returns null the
// slot stays empty and the next call tries again.
AudioClipPtr Cached(const std::string& name, const std::function<AudioClipPtr()>& make) {
    static std::map<std::string, AudioClipPtr> clips;
    auto& slot = clips[name];
    if (!slot) slot = make();
    return slot;
}

// The cutoff, length and seed count only when the clip is first made; a later call with the same
// name gets the cached clip whatever it passes.
AudioClipPtr Hiss(const char* name, float lowPass, float seconds, uint32_t seed) {
    return Cached(name, [=] {
        return Synth::Noise(name, NoiseSpec{NoiseColor::Pink, seconds, 0.35f, Envelope{0.05f, 0.f, 1.f, 0.05f}, lowPass, 0.f, 120.f, seed});
    });
}

}  // namespace

AudioClipPtr Music() {
    return Cached("PT_Music", [] {
        return kit::TuneClip("PT_Music", "C4 E4 G4 E4 F4 A4 C5 A4 G4 E4 C4 E4 D4:2 R:2", 132.f, Waveform::Triangle, 0.35f);
    });
}
AudioClipPtr Marker() { return Hiss("PT_MarkerLoop", 2600.f, 1.f, 3u); }
AudioClipPtr Spray() { return Hiss("PT_SprayLoop", 6000.f, 1.f, 4u); }
AudioClipPtr Water() { return Hiss("PT_WaterLoop", 1400.f, 2.f, 5u); }
AudioClipPtr Scrub() { return Hiss("PT_ScrubLoop", 3200.f, 0.6f, 6u); }
AudioClipPtr Bubbles() {
    return Cached("PT_BubblesLoop", [] {
        // The layers are built inside the callback, so they exist only while the clip is first
        // mixed.
        const SynthLayer layers[] = {{SweepSpec{Waveform::Sine, 500.f, 900.f, 0.12f, 0.4f, Envelope{0.005f, 0.1f, 0.f, 0.02f}}, 0.f},
                                     {SweepSpec{Waveform::Sine, 650.f, 1100.f, 0.12f, 0.3f, Envelope{0.005f, 0.1f, 0.f, 0.02f}}, 0.35f},
                                     {SweepSpec{Waveform::Sine, 420.f, 760.f, 0.12f, 0.35f, Envelope{0.005f, 0.1f, 0.f, 0.02f}}, 0.7f}};
        return Synth::Mix("PT_BubblesLoop", layers);
    });
}

// Music, water, bubbles and scrub are not assigned here and have to be fetched through their own
// accessors.
void Fill(PT_Sounds& sounds) {
    sounds.button = Synth::Preset("click");
    sounds.transition = Synth::Preset("whoosh");
    sounds.stroke = Synth::Preset("pop");
    sounds.Eraser = Synth::Preset("whoosh");
    sounds.transitionWatch = Synth::Preset("whoosh");
    sounds.SaveShare = Synth::Preset("sparkle");
    sounds.warningNotification = Cached("PT_Warning", [] {
        return kit::TuneClip("PT_Warning", "E5:0.5 C5:0.5 E5:0.5 C5:0.5", 200.f, Waveform::Square, 0.3f);
    });
    sounds.terminoBaniarse = Cached("PT_BathDone", [] {
        return kit::TuneClip("PT_BathDone", "C5:0.5 E5:0.5 G5:0.5 C6:1.5", 180.f, Waveform::Triangle, 0.45f);
    });
    sounds.markerAudio = Marker();
    sounds.sprayAudio = Spray();
}

}  // namespace pombo::pets_sounds
