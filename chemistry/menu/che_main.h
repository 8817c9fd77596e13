#pragma once
// The chemistry hub: three experiments and the way back to the app. An experiment opens with the
// additive switch's progress form behind the loading overlay.
#include <string>

#include "chemistry/menu/che_analytics.h"
#include "chemistry/common/chemistry_addresses.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "services/additive_scene_switch.h"

namespace pombo {

class Che_Main : public vexa::Component, public AdditiveSceneSwitch {
public:
    vexa::Ref<Che_Analytics> analytics;
    vexa::Ref<vexa::GameObject> loadingUI;
    vexa::Ref<vexa::Image> loadingBar;
    // clearPreviusScene and previousLoadedScene come with AdditiveSceneSwitch.
    std::string urlVolcan = chemistry::kVolcanAddress;
    std::string urlSlime = chemistry::kSlimeAddress;
    std::string urlLavaLamp = chemistry::kLavaLampAddress;

    void Awake() override;

    void StartVolcan();
    void StartSlime();
    void StartLavaLamp();
    void ReturnPombo();

    // A launch or the way back has started; the hub ignores further taps until its scene goes.
    bool leaving() const { return leaving_; }

private:
    void Launch(void (Che_Analytics::*report)() const, const std::string& address);
    vexa::Sequence SwitchScene(std::string address);
    vexa::Sequence ReturnAfterWait();
    bool leaving_ = false;
};

}  // namespace pombo
