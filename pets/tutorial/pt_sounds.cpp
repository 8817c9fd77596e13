/*
 * Plays the pets game's sounds and applies the music and effects switches. Start loads the
 * switches, the two toggles flip and store them, and both paths end in ApplyMusic or ApplyFx,
 * which enable the sources and change the button pictures. One-shots share fBXAudio, while
 * painting, the brush and the bath each loop on sources of their own. OneShot and Loop skip a
 * disabled source, so callers need not ask whether effects are on.
 */
#include "pets/tutorial/pt_sounds.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/prefs.h"
#include "engine/ui/image.h"

namespace pombo {

vexa::Ref<PT_Sounds> PT_Sounds::instance;

namespace {

void Enable(const vexa::Ref<vexa::AudioSource>& source, bool on) {
    if (vexa::AudioSource* s = source.get()) s->SetEnabled(on);
}

void ShowPicture(const vexa::Ref<vexa::Image>& image, const std::array<vexa::SpritePtr, 2>& sprites, bool on) {
    // Index 0 is the picture for on. If the wanted sprite is not set, the image keeps the one it
    // has.
    if (vexa::Image* i = image.get(); i && sprites[on ? 0 : 1]) i->sprite = sprites[on ? 0 : 1];
}

void Loop(const vexa::Ref<vexa::AudioSource>& source, bool on) {
    vexa::AudioSource* s = source.get();
    if (!s || !s->isActiveAndEnabled()) return;
    // Play is called just when the source is silent, so repeated calls during one stroke do not
    // start the sound again from its beginning.
    if (on && !s->isPlaying()) s->Play();
    if (!on && s->isPlaying()) s->Stop();
}

}  // namespace

void PT_Sounds::Awake() {
    instance = vexa::Ref<PT_Sounds>(this);
    // A source set beforehand wins; the one on this object is the fallback.
    if (!musicAudio) musicAudio = vexa::Ref<vexa::AudioSource>(GetComponent<vexa::AudioSource>());
}

void PT_Sounds::OnDestroy() {
    if (instance.get() == this) instance = {};
}

void PT_Sounds::Start() {
    // The store holds 1 for off, so a key that was never written reads as 0 and the sound starts
    // switched on.
    musicEnable = vexa::Prefs::GetInt(kMusicKey, 0) == 0;
    fxEnable = vexa::Prefs::GetInt(kFxKey, 0) == 0;
    ApplyMusic();
    ApplyFx();
}

void PT_Sounds::ApplyMusic() {
    Enable(musicAudio, musicEnable);
    ShowPicture(musicImg, musicImgSprite, musicEnable);
}

void PT_Sounds::ApplyFx() {
    // musicAudio is left out of this list, which keeps the effects switch from touching the music.
    for (const auto* source : {&fBXAudio, &painterAudio, &bubblesAudio, &waterAudio, &brushAudio}) Enable(*source, fxEnable);
    ShowPicture(fxImage, fxImgSprite, fxEnable);
}

void PT_Sounds::OneShot(const vexa::AudioClipPtr& clip) {
    vexa::AudioSource* s = fBXAudio.get();
    if (s && clip && s->isActiveAndEnabled()) s->PlayOneShot(clip);
}

void PT_Sounds::ButtonPress() { OneShot(button); }
void PT_Sounds::Transition() { OneShot(transition); }
void PT_Sounds::StrokeSound() { OneShot(stroke); }
void PT_Sounds::EraserSound() { OneShot(Eraser); }
void PT_Sounds::TransitionWatch() { OneShot(transitionWatch); }
void PT_Sounds::SaveShareSound() { OneShot(SaveShare); }
void PT_Sounds::ShowerFinish() { OneShot(terminoBaniarse); }
void PT_Sounds::FinishShowerPlease() { OneShot(warningNotification); }

void PT_Sounds::MarkerAudioPress() {
    // Marker and spray share painterAudio: choosing the tool sets the clip, and Painting later
    // loops whichever clip was set last.
    if (vexa::AudioSource* s = painterAudio.get()) s->SetClip(markerAudio);
}

void PT_Sounds::GrafityAudioPress() {
    if (vexa::AudioSource* s = painterAudio.get()) s->SetClip(sprayAudio);
}

void PT_Sounds::Painting() { Loop(painterAudio, true); }
void PT_Sounds::StopPainting() { Loop(painterAudio, false); }
void PT_Sounds::ShowerBrush(bool active) { Loop(brushAudio, active); }

void PT_Sounds::StartShowerWater() {
    vexa::AudioSource* water = waterAudio.get();
    // The water source stands for both loops here: while it plays, the bubbles are not touched
    // either.
    if (water && water->isPlaying()) return;
    Loop(waterAudio, true);
    Loop(bubblesAudio, true);
}

void PT_Sounds::StopShowerWater() {
    Loop(waterAudio, false);
    Loop(bubblesAudio, false);
}

void PT_Sounds::MusicEnableDisable() {
    musicEnable = !musicEnable;
    // Stored the other way round from the field: musicEnable true is written as 0, matching the
    // test in Start.
    vexa::Prefs::SetInt(kMusicKey, musicEnable ? 0 : 1);
    ApplyMusic();
}

void PT_Sounds::FxEnableDisable() {
    fxEnable = !fxEnable;
    vexa::Prefs::SetInt(kFxKey, fxEnable ? 0 : 1);
    ApplyFx();
}

}  // namespace pombo
