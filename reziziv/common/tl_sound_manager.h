#pragma once
// The shooter's sounds in one scene: the button, back, weapon-swap, win and game-over clips on one
// source, and the music switched on and off by the sound button ("TL_MUTE": 0 on, 1 music off).
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/ui/image.h"

namespace pombo {

inline constexpr const char* kMuteKey = "TL_MUTE";

class TL_SoundManager : public vexa::Component {
public:
    static inline vexa::Ref<TL_SoundManager> instance;

    vexa::Ref<vexa::AudioSource> audioS;
    vexa::AudioClipPtr buttonClick, buttonClickBack, changeWeapon, gameOver, win;
    vexa::Ref<vexa::GameObject> soundTrack;
    vexa::Color disableColor{0.55f, 0.55f, 0.6f, 1.f};
    vexa::Ref<vexa::Image> soundBtn;

    void Awake() override;
    void Start() override;

    void ButtonPress() { Play(buttonClick); }
    void ButtonPressBack() { Play(buttonClickBack); }
    void ChangeWeapon() { Play(changeWeapon); }
    void GameOver() { Play(gameOver); }
    void Win() { Play(win); }

    // The sound button: flips a stored 0 or 1; any other stored value changes nothing.
    void MuteUnmute();
    void CheckMute();
    void Mute();
    void Unmute();

private:
    void Play(const vexa::AudioClipPtr& clip);
};

}  // namespace pombo
