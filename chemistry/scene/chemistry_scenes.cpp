/*
 * Fills the scene catalogue with the hub and its three experiments, pairing an address with a
 * builder function. Each pair passes through one guard that looks the address up first, so the
 * earliest registration wins and a later builder for it is dropped.
 */
#include "chemistry/scene/chemistry_scenes.h"

#include "chemistry/common/chemistry_addresses.h"
#include "chemistry/scene/slime_scene.h"
#include "chemistry/scene/volcan_scene.h"
#include "engine/core/engine.h"

namespace pombo {

void RegisterChemistryExperiment(vexa::SceneCatalogue& catalogue, const std::string& address, std::function<void(vexa::Scene&)> builder) {
    if (!catalogue.FindByAddress(address)) catalogue.AddAddressedScene(address, std::move(builder));
}

void RegisterChemistryScenes(vexa::SceneCatalogue& catalogue) {
    RegisterChemistryExperiment(catalogue, chemistry::kHubAddress, BuildChemistryScene);
    RegisterChemistryExperiment(catalogue, chemistry::kVolcanAddress, BuildVolcanScene);
    RegisterChemistryExperiment(catalogue, chemistry::kSlimeAddress, BuildSlimeScene);
    RegisterChemistryExperiment(catalogue, chemistry::kLavaLampAddress, BuildLavaLampScene);
}

}  // namespace pombo
