#pragma once
// The small toys as tables of parts: the battery a monster carries, the four held paint weapons
// (grip at the origin, barrel along +z, the empty "Muzzle" at its tip) and the projectiles.
#include <string>
#include <vector>

#include "reziziv/common/toy_models.h"
#include "reziziv/common/toy_shapes.h"

namespace pombo::reziziv {

const std::vector<PartNode>& BatteryParts();
const std::vector<PartNode>& WeaponParts(ToyWeapon kind);
const std::vector<PartNode>& ProjectileParts(ToyProjectile kind);
// File stems and look names: "Pistol", "Aero", "ArmaSticker", "LanzaPuntas"; "PuntaLoca", "MiniPunta",
// "Sticker", "MarkerTip", "Bomb", "FreezeSpinner", "GumBall".
std::string WeaponName(ToyWeapon kind);
std::string ProjectileName(ToyProjectile kind);

}  // namespace pombo::reziziv
