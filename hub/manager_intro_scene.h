#pragma once
// The start-up loader: marks the launch, loads the menu with its activation held back, and lets it in
// after a fixed five-second bar.
#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"

namespace pombo {

class ManagerIntroScene : public vexa::Component {
public:
    vexa::SceneLoadOperationPtr async;
    float loadingTimer = 0;
    vexa::Ref<vexa::Image> loadingBar;

    static constexpr float kLoaderSeconds = 5.f;
    static constexpr const char* kStartKey = "START_POMBO";

    void Start() override;
    void Update() override;
    void LoadLevelAsyncc();
    void LoadLevel();
};

}  // namespace pombo
