#pragma once
// A reusable loader that a button calls with an address: loads it beside the scene that was active
// when this component started, then unloads that scene.
#include <string>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "services/additive_scene_switch.h"
#include "services/scene_addresses.h"

namespace pombo {

// A reference to content the scene keeps loaded while this component lives.
struct AssetReference {
    std::string key;
    bool loaded = false;
    void Release() { loaded = false; }
};

class AddressableManager : public vexa::Component, public AdditiveSceneSwitch {
public:
    AssetReference sceneRezazaVezaz{scenes::kRezazaVezaz};
    AssetReference sceneVIRA{scenes::kNailStudio};
    vexa::Ref<vexa::Scene> ActualScene;

    void Start() override;
    void OnDestroy() override;
    void LoadAddressableLevel(const std::string& addresableKey);

private:
    vexa::Sequence InitializeAddressing();
};

}  // namespace pombo
