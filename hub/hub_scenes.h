#pragma once
// The hub's scenes: the start-up loader (build position 0), "MenuScene" (position 1), and the games'
// entry scenes until each game brings its own.
namespace vexa {
class SceneCatalogue;
class Scene;
}  // namespace vexa

namespace pombo {

void RegisterHubScenes(vexa::SceneCatalogue& catalogue);
void BuildIntroScene(vexa::Scene& scene);
void BuildMenuScene(vexa::Scene& scene);
// A titled screen with the game's way back to the hub, for games not yet built.
void RegisterGameStandIns(vexa::SceneCatalogue& catalogue);

}  // namespace pombo
