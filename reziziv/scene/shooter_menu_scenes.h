#pragma once
// The shooter's entry scene (the loader) and its level menu.
namespace vexa {
class Scene;
class SceneCatalogue;
}  // namespace vexa

namespace pombo {

void RegisterShooterMenuScenes(vexa::SceneCatalogue& catalogue);
void BuildShooterLoaderScene(vexa::Scene& scene);
void BuildShooterMenuScene(vexa::Scene& scene);

}  // namespace pombo
