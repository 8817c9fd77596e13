#pragma once
// The shooter's level scenes: for n = 1..3 the normal variant under its address and the VR viewer
// variant as the build scene "DoziVazi" + n + "VR". RegisterShooterLevelScenes is the one
// registration function.
namespace vexa {
class SceneCatalogue;
class Scene;
}  // namespace vexa

namespace pombo {

void RegisterShooterLevelScenes(vexa::SceneCatalogue& catalogue);
// One level; `vr` builds the VR viewer set-up whatever the stored mode.
void BuildShooterLevel(int level, bool vr);

}  // namespace pombo
