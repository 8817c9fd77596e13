#pragma once
// The shooter scenes' sound manager: its source, the shared clips and the music it switches.
#include "reziziv/common/tl_sound_manager.h"

namespace pombo::reziziv {

TL_SoundManager& BuildShooterSoundManager();

}  // namespace pombo::reziziv
