#pragma once
// The templates a level instantiates: the four monsters, their bomb, heart and bursts; the four
// weapons with their projectiles; the two super powers. Looks come from the bundled content.
#include <vector>

#include "engine/core/game_object.h"
#include "reziziv/common/toy_models.h"

namespace pombo::reziziv {

vexa::Template MonsterTemplate(ToyMonster kind);
// In weapon-number order: the pistol, the sticker gun, the marker-tip launcher, the airbrush.
std::vector<vexa::Template> WeaponTemplates();
vexa::Template GumBombTemplate();
vexa::Template FreezeSpinnerTemplate();
vexa::Template BurstTemplate(vexa::Color color, int count = 24);

}  // namespace pombo::reziziv
