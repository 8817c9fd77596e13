#pragma once
// Moving between scenes: load an addressed scene beside the current one, then unload the current one,
// keeping the handle of the loaded scene so that the next switch can unload it first. Every owner
// (the menu, the chemistry hub, the games' loaders) inherits the pair of fields and calls these.
#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "services/scene_addresses.h"

namespace pombo {

class AdditiveSceneSwitch {
public:
    bool clearPreviusScene = false;
    vexa::SceneLoadOperationPtr previousLoadedScene;

    static constexpr float kWaitBeforeSwitch = 0.2f;
    static constexpr int kLoadPriority = 100;
    
    // Progress form: shows the overlay, waits 0.2 s, unloads the previous scene if asked, loads the
    // address additively reporting percent-complete / 0.9 (clamped) each frame, then unloads the
    // active scene (the caller's own). A load that fails leaves the caller's scene in place.
    vexa::Sequence SwitchWithProgress(std::string address, vexa::Ref<vexa::GameObject> overlay,
                                      std::function<void(float)> showProgress);

    // Callback form: unloads the previous scene if asked and loads the address additively; when the
    // load completes, unloads `sceneToUnload` (the active scene when null), keeps the handle and sets
    // clearPreviusScene. Returns the load, or null when the address is unknown.
    vexa::SceneLoadOperationPtr SwitchWithCallback(const vexa::Lifetime& owner, const std::string& address,
                                                   vexa::Ref<vexa::Scene> sceneToUnload = {});

    // Restarts and returns to a game's own hub: everything else is unloaded.
    static vexa::SceneLoadOperationPtr LoadSingleByAddress(const std::string& address);
    // Every game's way back: "MenuScene" by name, single mode.
    static vexa::SceneLoadOperationPtr ReturnToHub();
    // The same by build position 1.
    static vexa::SceneLoadOperationPtr ReturnToHubByPosition();

    virtual ~AdditiveSceneSwitch() = default;

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    void UnloadPreviousIfAsked();
    void OnLoaded(vexa::SceneLoadOperation& op, vexa::Scene* sceneToUnload);
};

}  // namespace pombo
