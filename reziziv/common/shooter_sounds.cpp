#include "reziziv/common/shooter_sounds.h"

#include "engine/audio/synth.h"
#include "ui/kit/kit_sounds.h"

namespace pombo::reziziv {

using namespace vexa;

namespace {

AudioClipPtr Slide(const char* name, Waveform wave, float from, float to, float seconds, float volume) {
    SweepSpec s;
    s.wave = wave;
    s.startFrequency = from;
    s.endFrequency = to;
    s.duration = seconds;
    s.volume = volume;
    return Synth::Sweep(name, s);
}

AudioClipPtr Hiss(const char* name, float seconds, float lowPass, float volume) {
    NoiseSpec n;
    n.color = NoiseColor::Pink;
    n.duration = seconds;
    n.lowPassHz = lowPass;
    n.volume = volume;
    return Synth::Noise(name, n);
}

}  // namespace

const ShooterSounds& ShooterSounds::Shared() {
    static const ShooterSounds sounds = [] {
        ShooterSounds s;
        s.footStep = Hiss("TL_FootStep", 0.35f, 300.f, 0.25f);
        s.rawr = Slide("TL_Rawr", Waveform::Saw, 260.f, 110.f, 0.45f, 0.35f);
        s.dead = Slide("TL_Dead", Waveform::Triangle, 700.f, 180.f, 0.5f, 0.4f);
        s.fly = Synth::Preset("whoosh");
        s.throwBomb = Slide("TL_Throw", Waveform::Sine, 300.f, 700.f, 0.25f, 0.3f);
        s.pop = Synth::Preset("pop");
        s.spray = Hiss("TL_Spray", 1.f, 4000.f, 0.2f);
        s.win = kit::TuneClip("TL_Win", "C5 E5 G5 C6:2", 220.f, Waveform::Triangle, 0.5f);
        s.gameOver = kit::TuneClip("TL_GameOver", "G4 E4 C4:2", 160.f, Waveform::Triangle, 0.5f);
        return s;
    }();
    return sounds;
}

}  // namespace pombo::reziziv
