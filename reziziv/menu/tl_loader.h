#pragma once
// The shooter's entry scene: turns the screen, then loads the level menu with a fading fill as its bar.
#include <string>

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "services/additive_scene_switch.h"
#include "services/scene_addresses.h"

namespace pombo {

inline constexpr const char* kShooterMenuAddress = scenes::kShooterLevelMenu;
inline constexpr const char* kShooterMenuVrScene = scenes::kShooterLevelMenuVr;

class TL_Loader : public vexa::Component, public AdditiveSceneSwitch {
public:
    vexa::Ref<vexa::Image> fondoFade;
    bool async = true;
    float backTimer = 0;
    bool loadGame = false;
    float loadingTimer = 0;  // not read
    // clearPreviusScene and previousLoadedScene come with AdditiveSceneSwitch.
    std::string urlReziziv = kShooterMenuAddress;

    void Start() override;

private:
    vexa::Sequence Load();
};

}  // namespace pombo
