#pragma once
// Every scene of the app: the build list (position 0 the start-up loader, 1 "MenuScene") and the
// addressed scenes of the games.
namespace vexa {
class SceneCatalogue;
}

namespace pombo {

void RegisterScenes(vexa::SceneCatalogue& catalogue);

}  // namespace pombo
