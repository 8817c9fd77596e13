#pragma once
// The marker maker's scene, "Assets/Scenes/RezazaVezaz.vexa": the workshop's world with the screens
// around it.
#include "services/scene_addresses.h"

namespace vexa {
class Scene;
class SceneCatalogue;
}  // namespace vexa

namespace pombo {

inline constexpr const char* kRezazaVezazAddress = scenes::kRezazaVezaz;

void RegisterRezazaVezazScenes(vexa::SceneCatalogue& catalogue);
void BuildRezazaVezazScene(vexa::Scene& scene);

}  // namespace pombo
