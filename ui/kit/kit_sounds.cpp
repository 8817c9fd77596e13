/*
 * Synthesises the tap and three background tunes when Shared() is first called, then hands out the
 * same clips. A screen passes a tune to AddMusic and gets back a looping source it can adjust.
 * PlayTap instead plays the tap as a one-shot on a source it looks up by name in the scene.
 */
#include "ui/kit/kit_sounds.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace pombo::kit {

namespace {

KitSounds Make() {
    KitSounds s;
    vexa::ToneSpec tap;
    tap.wave = vexa::Waveform::Triangle;
    tap.frequency = 880.f;
    tap.duration = 0.07f;
    tap.volume = 0.35f;
    tap.envelope = {0.002f, 0.05f, 0.f, 0.01f};
    s.tap = vexa::Synth::Tone("KitTap", tap);
    s.menuMusic = TuneClip("MenuMusic", "G4 B4 D5 B4 C5 E5 G5 E5 D5 B4 G4 B4 A4 C5 D5:2", 112, vexa::Waveform::Triangle, 0.3f);
    s.chemistryMusic =
        TuneClip("ChemistryMusic", "C4 G4 E4 G4 A4 F4 C5 F4 G4 D5 B4 D5 C5 G4 E4:2", 120, vexa::Waveform::Sine, 0.3f);
    s.slimeMusic = TuneClip("SlimeMusic", "E4:0.5 G4:0.5 B4 A4:0.5 G4:0.5 E4 D4:0.5 E4:0.5 G4 B4:0.5 A4:0.5 E4:2", 100,
                            vexa::Waveform::Triangle, 0.3f);
    return s;
}

}  // namespace

// The function-local static is built once, by the first caller, who bears the cost of the
// synthesis.
const KitSounds& KitSounds::Shared() {
    static const KitSounds sounds = Make();
    return sounds;
}

vexa::AudioClipPtr TuneClip(const char* name, const char* notes, float tempo, vexa::Waveform wave, float volume) {
    vexa::TuneSpec spec;
    spec.notes = notes;
    spec.tempo = tempo;
    spec.wave = wave;
    spec.volume = volume;
    return vexa::Synth::Tune(name, spec);
}

vexa::AudioSource& AddMusic(vexa::Transform* parent, vexa::AudioClipPtr clip, float volume) {
    auto& music = vexa::GameObject::Create("musicTrack", parent).AddComponent<vexa::AudioSource>(std::move(clip));
    music.SetLoop(true);
    music.SetVolume(volume);
    return music;
}

// Looks the holder up on each tap instead of keeping a pointer, which would dangle once its scene
// was gone.
void PlayTap() {
    vexa::Scene& scene = vexa::Engine::current().creationScene();
    vexa::GameObject* holder = nullptr;
    for (vexa::GameObject* root : scene.GetRootGameObjects())
        if (root->name() == "TapSound") holder = root;
    if (!holder) {
        holder = &vexa::GameObject::Create("TapSound");
        // This source has no clip of its own; it sounds only through PlayOneShot.
        holder->AddComponent<vexa::AudioSource>().SetPlayOnAwake(false);
    }
    if (auto* source = holder->GetComponent<vexa::AudioSource>()) source->PlayOneShot(KitSounds::Shared().tap);
}

}  // namespace pombo::kit
