#pragma once
// Starts the social-network client and reports the app's activation to it; while the network's own
// screens cover the app, the game is paused (time scale 0).
#include "engine/core/component.h"

namespace pombo {

class InitSochub : public vexa::Component {
public:
    void Awake() override;

private:
    void InitCallback();
    static void OnHideUnity(bool isShown);
};

}  // namespace pombo
