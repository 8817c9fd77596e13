#pragma once
// The studio's sounds: button and tool effects on one source, and the music and effects switches whose
// states live in the settings store ("UNIAS2_ENABLE_MUSIC" / "UNIAS2_ENABLE_FX": 1 means off).
#include <array>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

namespace pombo::nails {

class Uni_Sounds : public vexa::Component {
public:
    static constexpr const char* kMusicKey = "UNIAS2_ENABLE_MUSIC";
    static constexpr const char* kFxKey = "UNIAS2_ENABLE_FX";

    vexa::Ref<vexa::AudioSource> fBXAudio;
    vexa::AudioClipPtr limaButton, button, buttonBorrar, transition, painter, decorted, shinys, EffectS, Wow;
    std::vector<vexa::Ref<vexa::Image>> musicImg, fxImage;
    std::array<vexa::SpritePtr, 2> musicImgSprite, fxImgSprite;  // 0 on, 1 off

    void Awake() override;
    void Start() override;

    void ButtonPress() { PlayOnce(button); }
    void ButtonBorrarPress() { PlayOnce(buttonBorrar); }
    void Transition() { PlayOnce(transition); }
    void PainterSound() { PlayOnce(painter); }
    void DecoratedSound() { PlayOnce(decorted); }
    void ShanySound() { PlayOnce(shinys); }
    void EffectSaveShare() { PlayOnce(EffectS); }
    void EffectWow() { PlayOnce(Wow); }
    // The file-button sound becomes the source's clip and loops until a one-shot clears the loop.
    void LimaButtonPress();

    void MusicEnableDisable();
    void FxEnableDisable();

    bool musicOn() const { return musicEnable; }
    bool fxOn() const { return fxEnable; }
    // The effect asked for last (also while the effects are off), for the scene dump.
    const vexa::AudioClipPtr& lastEffect() const { return lastEffect_; }
    void DumpState(nlohmann::json& out) const override;

private:
    void PlayOnce(const vexa::AudioClipPtr& clip);
    static void ShowPicture(const std::vector<vexa::Ref<vexa::Image>>& images, const vexa::SpritePtr& picture);
    void ApplyMusic();
    void ApplyFx();

    vexa::Ref<vexa::AudioSource> musicAudio;
    bool musicEnable = true;
    bool fxEnable = true;
    vexa::AudioClipPtr lastEffect_;
};

}  // namespace pombo::nails
