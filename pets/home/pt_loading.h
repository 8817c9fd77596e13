#pragma once
// The pets game's entry scene: a loading bar while the game scene loads beside it, then it goes.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "services/additive_scene_switch.h"

namespace vexa {
class Image;
}

namespace pombo {

class PT_Loading : public vexa::Component, public AdditiveSceneSwitch {
public:
    vexa::Ref<vexa::Image> loadingBar;
    std::string urlPets = scenes::kPetsGame;

    void Start() override;
};

}  // namespace pombo
