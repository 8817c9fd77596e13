#pragma once
// The chemistry game's scenes: the hub "Assets/Scenes/Chemistry/Chemistry.vexa" and the volcano,
// slime and lava-lamp experiments. RegisterChemistryScenes is the game's one registration function.
#include <functional>
#include <string>

namespace vexa {
class SceneCatalogue;
class Scene;
}  // namespace vexa

namespace pombo {

void RegisterChemistryScenes(vexa::SceneCatalogue& catalogue);

// Adds an experiment's scene under its address unless one is registered there already (so the same
// catalogue can be filled twice, and an experiment can register itself before the hub does).
void RegisterChemistryExperiment(vexa::SceneCatalogue& catalogue, const std::string& address, std::function<void(vexa::Scene&)> builder);

void BuildChemistryScene(vexa::Scene& scene);
void BuildLavaLampScene(vexa::Scene& scene);

}  // namespace pombo
