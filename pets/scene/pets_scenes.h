#pragma once
// The pets game's scenes: the entry scene with its loading bar and the game scene with the pet's
// room, the painter, the bath and the collection.
#include "services/scene_addresses.h"

namespace vexa {
class Scene;
class SceneCatalogue;
}  // namespace vexa

namespace pombo {

void RegisterPetsScenes(vexa::SceneCatalogue& catalogue);
void BuildPetsIntroScene(vexa::Scene& scene);
void BuildPetsGameScene(vexa::Scene& scene);

}  // namespace pombo
