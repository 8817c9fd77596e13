/*
 * Builds the studio's sounds from synth descriptions and note strings. Fill hands the button and
 * tool effects to the sound component, while Music, Filing and Blowing are fetched by whoever
 * plays them. Clips made here go through Cached, whereas the presets are asked from Synth
 * directly.
 */
#include "nails/common/nails_sounds.h"

#include <functional>
#include <map>
#include <string>

#include "engine/audio/synth.h"
#include "nails/common/uni_sounds.h"
#include "ui/kit/kit_sounds.h"

namespace pombo::nails::nails_sounds {

using namespace vexa;

namespace {

// The name alone identifies a clip, so two different sounds must not share one. A null result
// leaves the slot empty and make runs again at the next call. The map has no lock, so keep calls
// on one thread.
AudioClipPtr Cached(const std::string& name, const std::function<AudioClipPtr()>& make) {
    static std::map<std::string, AudioClipPtr> clips;
    auto& slot = clips[name];
    if (!slot) slot = make();
    return slot;
}

AudioClipPtr Swish(const std::string& name, float from, float to) {
    // Capturing by reference is fine because Cached runs make before it returns. from and to count
    // just for the first call with a given name.
    return Cached(name, [&] {
        const SynthLayer layers[] = {
            {NoiseSpec{NoiseColor::Pink, 0.25f, 0.4f, Envelope{0.02f, 0.2f, 0.f, 0.03f}, 3000.f, 1200.f, 300.f, 11u}, 0.f},
            {SweepSpec{Waveform::Sine, from, to, 0.2f, 0.3f, Envelope{0.01f, 0.15f, 0.f, 0.03f}}, 0.f},
        };
        return Synth::Mix(name, layers);
    });
}

}  // namespace

AudioClipPtr Music() {
    return Cached("UNI_Music", [] {
        return kit::TuneClip("UNI_Music", "C5 E5 G5 E5 F5 A5 C6 A5 G5 E5 C5 E5 D5 F5 G5:2", 108, Waveform::Triangle, 0.25f);
    });
}

AudioClipPtr Filing() {
    return Cached("UNI_Filing", [] {
        return Synth::Noise("UNI_Filing", NoiseSpec{NoiseColor::White, 0.6f, 0.3f, Envelope{0.03f, 0.f, 1.f, 0.03f}, 5000.f, 0.f, 1500.f, 7u});
    });
}

AudioClipPtr Blowing() {
    return Cached("UNI_Blowing", [] {
        return Synth::Noise("UNI_Blowing", NoiseSpec{NoiseColor::Pink, 2.f, 0.45f, Envelope{0.2f, 0.f, 1.f, 0.4f}, 1400.f, 900.f, 80.f, 13u});
    });
}

void Fill(Uni_Sounds& s) {
    s.limaButton = Cached("UNI_LimaButton", [] { return kit::TuneClip("UNI_LimaButton", "G5:0.5 C6:0.5 R:1", 120, Waveform::Sine, 0.3f); });
    s.button = Synth::Preset("click");
    s.buttonBorrar = Synth::Preset("pop");
    s.transition = Synth::Preset("whoosh");
    s.painter = Swish("UNI_Painter", 400.f, 700.f);
    s.decorted = Synth::Preset("bubble");
    s.shinys = Synth::Preset("sparkle");
    s.EffectS = Cached("UNI_SaveShare", [] { return kit::TuneClip("UNI_SaveShare", "C5:0.5 E5:0.5 G5:0.5 C6:1.5", 160, Waveform::Triangle, 0.4f); });
    s.Wow = Cached("UNI_Wow", [] { return kit::TuneClip("UNI_Wow", "G4:0.5 C5:0.5 E5:0.5 G5:0.5 C6:2", 180, Waveform::Square, 0.25f); });
}

}  // namespace pombo::nails::nails_sounds
