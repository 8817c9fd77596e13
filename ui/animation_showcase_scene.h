#pragma once
// "AnimationShowcase": a build scene that shows every animated element member under each animation
// type side by side, with the button wobbles and the pulse, so a person can watch them run. It is
// reached by its name (driver or window), not from the menu.
namespace vexa {
class SceneCatalogue;
}

namespace pombo {

inline constexpr const char* kAnimationShowcaseScene = "AnimationShowcase";

void RegisterAnimationShowcase(vexa::SceneCatalogue& catalogue);

}  // namespace pombo
