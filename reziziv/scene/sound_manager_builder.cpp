/*
 * Builds the object that plays a scene's sounds, wiring one audio source, the shared clips and the
 * music into its manager. Nothing looks for an existing one, so a second call makes a second
 * object.
 */
#include "reziziv/scene/sound_manager_builder.h"

#include "reziziv/common/shooter_sounds.h"
#include "ui/kit/kit_sounds.h"

namespace pombo::reziziv {

using namespace vexa;

TL_SoundManager& BuildShooterSoundManager() {
    GameObject& go = GameObject::Create("TL_SoundManager");
    auto& source = go.AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    auto& manager = go.AddComponent<TL_SoundManager>();
    const ShooterSounds& sounds = ShooterSounds::Shared();
    manager.audioS = Ref<AudioSource>(source);
    manager.buttonClick = sounds.buttonClick;
    manager.buttonClickBack = sounds.buttonClickBack;
    manager.changeWeapon = sounds.changeWeapon;
    manager.gameOver = sounds.gameOver;
    manager.win = sounds.win;
    // Hanging the music under the manager ties it to that object's transform.
    manager.soundTrack = Ref<GameObject>(kit::AddMusic(&go.transform(), sounds.music, 0.6f).gameObject());
    return manager;
}

}  // namespace pombo::reziziv
