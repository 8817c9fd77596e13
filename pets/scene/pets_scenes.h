#pragma once
// The pets game's scenes: the entry scene with its loading bar, the game scene with the pet's room,
// the painter, the bath and the collection, and the AR view.
#include "services/scene_addresses.h"

namespace vexa {
class Scene;
class SceneCatalogue;
}  // namespace vexa

namespace pombo {

void RegisterPetsScenes(vexa::SceneCatalogue& catalogue);
void BuildPetsIntroScene(vexa::Scene& scene);
void BuildPetsGameScene(vexa::Scene& scene);
// The AR view of the pets, opened from the game scene.
void BuildPetsARScene(vexa::Scene& scene);

}  // namespace pombo
