/*
 * Fills the scene catalogue with the chemistry hub and its three experiments, pairing each address
 * with the function that builds its scene.
 */
#include "chemistry/chemistry_scenes.h"

#include "chemistry/shared/chemistry_addresses.h"
#include "chemistry/slime/slime_scene.h"
#include "chemistry/volcano/volcan_scene.h"
#include "engine/core/engine.h"

namespace pombo {

void RegisterChemistryExperiment(vexa::SceneCatalogue& catalogue, const std::string& address, std::function<void(vexa::Scene&)> builder) {
    // The first builder registered for an address stays, so running RegisterChemistryScenes again
    // on the same catalogue leaves its entries as they were.
    if (!catalogue.FindByAddress(address)) catalogue.AddAddressedScene(address, std::move(builder));
}

void RegisterChemistryScenes(vexa::SceneCatalogue& catalogue) {
    RegisterChemistryExperiment(catalogue, chemistry::kHubAddress, BuildChemistryScene);
    RegisterChemistryExperiment(catalogue, chemistry::kVolcanAddress, BuildVolcanScene);
    RegisterChemistryExperiment(catalogue, chemistry::kSlimeAddress, BuildSlimeScene);
    RegisterChemistryExperiment(catalogue, chemistry::kLavaLampAddress, BuildLavaLampScene);
}

}  // namespace pombo
