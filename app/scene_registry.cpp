#include "app/scene_registry.h"

#include "engine/core/engine.h"
#include "chemistry/scene/chemistry_scenes.h"
#include "hub/hub_scenes.h"
#include "nails/scene/nail_studio_scene.h"
#include "pets/scene/pets_scenes.h"
#include "rezazavezaz/scene/rezazavezaz_scene.h"
#include "reziziv/scene/shooter_level_scenes.h"
#include "reziziv/scene/shooter_menu_scenes.h"
#include "ui/animation_showcase_scene.h"

namespace pombo {

void RegisterScenes(vexa::SceneCatalogue& catalogue) {
    RegisterHubScenes(catalogue);
    RegisterAnimationShowcase(catalogue);
    RegisterChemistryScenes(catalogue);
    RegisterRezazaVezazScenes(catalogue);
    RegisterNailStudioScenes(catalogue);
    RegisterShooterMenuScenes(catalogue);
    RegisterShooterLevelScenes(catalogue);
    RegisterPetsScenes(catalogue);
    // Games register their own entry scenes before this; the rest stand in until they arrive.
    RegisterGameStandIns(catalogue);
}

}  // namespace pombo
