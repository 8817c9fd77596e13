#pragma once
// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"

namespace vexa {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    // Turns every other toggle of the group off (with their callbacks if sendCallback).
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // With switching off forbidden, turns the first toggle on if none is, and all but one off.
    void EnsureValidState();

    void Start() override { EnsureValidState(); }
    void OnEnable() override { EnsureValidState(); }
    void DumpState(nlohmann::json& out) const override;

private:
    std::vector<Toggle*> Members() const;
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace vexa
