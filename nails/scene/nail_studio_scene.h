#pragma once
// The nail studio's scene, "Assets/Scenes/VIRA.vexa": the hand over the whole portrait screen, the
// tool bands and popups around it, the cursors, tutorials and sounds, all wired to `manager`.
#include "services/scene_addresses.h"

namespace vexa {
class Scene;
class SceneCatalogue;
}  // namespace vexa

namespace pombo {

void RegisterNailStudioScenes(vexa::SceneCatalogue& catalogue);
void BuildNailStudioScene(vexa::Scene& scene);

}  // namespace pombo
