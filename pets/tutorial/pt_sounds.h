#pragma once
// The pets game's sounds: music, one-shots, the painting loop and the bath's loops, with the music and
// effects switches kept in the settings store.
#include <array>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"

namespace vexa {
class AudioSource;
class Image;
}  // namespace vexa

namespace pombo {

class PT_Sounds : public vexa::Component {
public:
    static constexpr const char* kMusicKey = "PT_ENABLE_MUSIC";  // 0 on, 1 off
    static constexpr const char* kFxKey = "PT_ENABLE_FX";
    static vexa::Ref<PT_Sounds> instance;

    vexa::Ref<vexa::AudioSource> musicAudio, fBXAudio, painterAudio, waterAudio, bubblesAudio, brushAudio;
    vexa::AudioClipPtr button, transition, stroke, Eraser, transitionWatch, SaveShare, warningNotification, terminoBaniarse;
    vexa::AudioClipPtr markerAudio, sprayAudio;
    vexa::Ref<vexa::Image> musicImg, fxImage;
    std::array<vexa::SpritePtr, 2> musicImgSprite{}, fxImgSprite{};  // [0] on, [1] off
    bool musicEnable = true;
    bool fxEnable = true;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ButtonPress();
    void Transition();
    void StrokeSound();
    void EraserSound();
    void TransitionWatch();
    void SaveShareSound();
    void MarkerAudioPress();
    void GrafityAudioPress();
    void Painting();
    void StopPainting();
    void ShowerBrush(bool active);
    void StartShowerWater();
    void StopShowerWater();
    void ShowerFinish();
    void FinishShowerPlease();
    void MusicEnableDisable();
    void FxEnableDisable();

private:
    void OneShot(const vexa::AudioClipPtr& clip);
    void ApplyMusic();
    void ApplyFx();
};

}  // namespace pombo
