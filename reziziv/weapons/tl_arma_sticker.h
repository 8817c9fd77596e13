#pragma once
// The sticker gun: each shot throws a spread of stickers, each at most `spreadAngle` from the muzzle's
// direction, each with a random picture.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/render/sprite.h"
#include "reziziv/weapons/tl_weapon.h"

namespace pombo {

class TL_ArmaSticker : public TL_Weapon {
public:
    int pelletCount = 5;
    float spreadAngle = 10.f;
    std::vector<vexa::Quat> pellets;
    std::vector<vexa::TexturePtr> images;
    vexa::Ref<vexa::AudioSource> audioS;
    vexa::AudioClipPtr shootSound;

    void Awake() override;
    void Shoot() override { Spread(false); }
    void VRShoot() override { Spread(true); }

private:
    void Spread(bool noGravity);
};

}  // namespace pombo
