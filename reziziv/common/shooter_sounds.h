#pragma once
// The shooter's synthesised sounds, made once and shared by every level.
#include "engine/audio/audio_clip.h"

namespace pombo::reziziv {

struct ShooterSounds {
    vexa::AudioClipPtr footStep, rawr, dead, fly, throwBomb, pop, spray, win, gameOver;
    vexa::AudioClipPtr buttonClick, buttonClickBack, changeWeapon, music;
    static const ShooterSounds& Shared();
};

}  // namespace pombo::reziziv
