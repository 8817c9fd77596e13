#pragma once
// "Assets/Scenes/Chemistry/Slime.vexa": two bottles over a sliding glass, the colour combiner, the
// shake, the result and the shared end-of-experiment menu.
namespace vexa {
class Scene;
}

namespace pombo {

void BuildSlimeScene(vexa::Scene& scene);

}  // namespace pombo
