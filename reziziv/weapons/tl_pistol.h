#pragma once
// The paint pistol: the base shot, the same in the VR viewer.
#include "reziziv/weapons/tl_weapon.h"

namespace pombo {

class TL_Pistol : public TL_Weapon {
public:
    void VRShoot() override { Shoot(); }
};

}  // namespace pombo
