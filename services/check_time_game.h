#pragma once
// Measures how long the player stays in a game scene and reports it as "NivelCargado" when the scene
// goes. The report is sent 3 s later by a helper that survives scene loads, because this component
// is gone with its scene by then.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace vexa {
class Scene;
}

namespace pombo {

class CheckTimeGame : public vexa::Component {
public:
    // Runs the delayed sends; lives on "CoroutineHandler", which survives scene loads.
    class CoroutineHandler : public vexa::Component {
    public:
        void OnApplicationQuit() override;
    };

    float startTime = 0;
    std::string sceneName;
    bool isFirstLoad = true;
    // One per app run, made by the first component that becomes active.
    static vexa::Ref<CoroutineHandler> coroutineHandler;

    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    static constexpr const char* kEventName = "NivelCargado";
    static constexpr const char* kStartTimeKey = "StartTime";
    static constexpr float kFlushDelaySeconds = 3.0f;

private:
    void OnSceneLoaded(vexa::Scene& scene);

    int sceneLoadedListener_ = 0;
};

}  // namespace pombo
