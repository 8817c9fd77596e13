#include "app/scene_registry.h"

#include "engine/core/engine.h"
#include "hub/hub_scenes.h"

namespace pombo {

void RegisterScenes(vexa::SceneCatalogue& catalogue) {
    RegisterHubScenes(catalogue);
    // Games register their own entry scenes before this; the rest stand in until they arrive.
    RegisterGameStandIns(catalogue);
}

}  // namespace pombo
