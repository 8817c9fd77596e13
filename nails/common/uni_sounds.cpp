/*
 * Plays the studio's effects through one shared source and keeps the music and effects switches.
 * Start reads the stored switches and applies them; a toggle flips its flag, stores it and applies
 * it again to the source and the pictures. One-shots and the looping file-button sound share the
 * source, so the latest request decides its loop setting.
 */
#include "nails/common/uni_sounds.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/prefs.h"

namespace pombo::nails {

void Uni_Sounds::Awake() {
    BindMessage("ButtonPress", [this] { ButtonPress(); });
    BindMessage("ButtonBorrarPress", [this] { ButtonBorrarPress(); });
    BindMessage("Transition", [this] { Transition(); });
    BindMessage("MusicEnableDisable", [this] { MusicEnableDisable(); });
    BindMessage("FxEnableDisable", [this] { FxEnableDisable(); });
}

void Uni_Sounds::Start() {
    musicAudio = GetComponent<vexa::AudioSource>();
    musicEnable = vexa::Prefs::GetInt(kMusicKey) == 0;
    fxEnable = vexa::Prefs::GetInt(kFxKey) == 0;
    ApplyMusic();
    ApplyFx();
}

void Uni_Sounds::PlayOnce(const vexa::AudioClipPtr& clip) {
    vexa::AudioSource* s = fBXAudio.get();
    if (!s || !clip) return;
    lastEffect_ = clip;
    // Done before the enabled check, so even a silenced effect ends the file-button loop.
    s->SetLoop(false);
    // Switched off, the source is disabled and the effect stays silent.
    if (s->isActiveAndEnabled()) s->PlayOneShot(clip);
}

void Uni_Sounds::LimaButtonPress() {
    vexa::AudioSource* s = fBXAudio.get();
    if (!s || !limaButton) return;
    lastEffect_ = limaButton;
    // Clip and loop are set even when the source is disabled; just the start is skipped.
    s->SetClip(limaButton);
    s->SetLoop(true);
    if (s->isActiveAndEnabled()) s->Play();
}

void Uni_Sounds::MusicEnableDisable() {
    musicEnable = !musicEnable;
    vexa::Prefs::SetInt(kMusicKey, musicEnable ? 0 : 1);
    ApplyMusic();
}

void Uni_Sounds::FxEnableDisable() {
    fxEnable = !fxEnable;
    vexa::Prefs::SetInt(kFxKey, fxEnable ? 0 : 1);
    ApplyFx();
}

void Uni_Sounds::ApplyMusic() {
    // A missing source is skipped, but the pictures still follow the switch.
    if (musicAudio) musicAudio->SetEnabled(musicEnable);
    ShowPicture(musicImg, musicImgSprite[musicEnable ? 0 : 1]);
}

void Uni_Sounds::ApplyFx() {
    if (fBXAudio) fBXAudio->SetEnabled(fxEnable);
    ShowPicture(fxImage, fxImgSprite[fxEnable ? 0 : 1]);
}

void Uni_Sounds::ShowPicture(const std::vector<vexa::Ref<vexa::Image>>& images, const vexa::SpritePtr& picture) {
    for (const auto& image : images)
        if (image) image->sprite = picture;
}

void Uni_Sounds::DumpState(nlohmann::json& out) const {
    out["musicEnable"] = musicEnable;
    out["fxEnable"] = fxEnable;
    // Before the first effect there is no clip, and the name is written as empty.
    out["lastEffect"] = lastEffect_ ? lastEffect_->name() : "";
}

}  // namespace pombo::nails
