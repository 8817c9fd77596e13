#pragma once
// The shooter's level loader: the loading panel with a bar that fills while a paint bar empties, over
// the additive switch to the chosen scene.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "services/additive_scene_switch.h"

namespace pombo {

class TL_LoadGame : public vexa::Component, public AdditiveSceneSwitch {
public:
    vexa::Ref<vexa::GameObject> loadingUI;
    vexa::Ref<vexa::Image> loadingBar;
    vexa::Ref<vexa::Image> paintBar;
    // clearPreviusScene and previousLoadedScene come with AdditiveSceneSwitch.

    void StartLvl(const std::string& lvlName);
    // A switch is under way; further requests wait for it to end.
    bool loading() const { return loading_; }

private:
    vexa::Sequence Load(std::string lvlName);
    bool loading_ = false;
};

}  // namespace pombo
