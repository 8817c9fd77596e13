/*
 * Makes the shooter's clips from the audio synth and the UI kit the first time
 * ShooterSounds::Shared is called. Slide wraps a pitch sweep and Hiss wraps low-passed pink noise;
 * the tunes are written as note strings. Later calls return the same const object.
 */
#include "reziziv/common/shooter_sounds.h"

#include "engine/audio/synth.h"
#include "ui/kit/kit_sounds.h"

namespace pombo::reziziv {

using namespace vexa;

namespace {

// The order of the two frequencies sets the direction: 260 to 110 falls for the rawr, 300 to 700
// rises for the throw.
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
        // The click is the kit's own tap, so changing the tap there changes this button too.
        s.buttonClick = kit::KitSounds::Shared().tap;
        s.buttonClickBack = Slide("TL_Back", Waveform::Sine, 900.f, 500.f, 0.12f, 0.35f);
        s.changeWeapon = Slide("TL_Swap", Waveform::Triangle, 400.f, 900.f, 0.15f, 0.3f);
        s.music = kit::TuneClip("TL_Music", "C4 E4 G4 E4 F4 A4 C5 A4 G4 E4 D4 G4 C4:2 R:2", 132.f, Waveform::Triangle, 0.22f);
        return s;
    }();
    return sounds;
}

}  // namespace pombo::reziziv
