/*
 * Tracks registered toggles through Ref handles and switches the others off when one turns on.
 * Toggle::Set calls NotifyToggleOn, which calls back into Set on the other members, so the two
 * classes re-enter each other during a change.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/toggle.h"

namespace vexa {

// Returns a copy, so callbacks that register or unregister toggles do not disturb a caller's loop;
// references that no longer resolve are skipped.
std::vector<Toggle*> ToggleGroup::Members() const {
    std::vector<Toggle*> out;
    for (const auto& ref : toggles_)
        if (Toggle* t = ref.get()) out.push_back(t);
    return out;
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    for (const auto& ref : toggles_)
        if (ref.get() == &toggle) return;
    toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    // Dead references are swept out along with the given toggle.
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& r) { return !r || r.get() == &toggle; }),
                   toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    Ref<Toggle> keep(toggle);
    for (Toggle* t : Members()) {
        if (t == &toggle) continue;
        Ref<Toggle> other(t);
        if (sendCallback) other->SetIsOn(false);
        else other->SetIsOnWithoutNotify(false);
        if (!keep) return;  // a callback destroyed the toggle that turned on
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : Members())
        if (t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Members())
        if (t->isOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : Members())
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    // Toggle::Set would keep the last toggle on while switching off is forbidden, so the rule is
    // lifted for the loop and then restored.
    const bool previous = allowSwitchOff;
    allowSwitchOff = true;
    for (Toggle* t : Members()) {
        if (sendCallback) t->SetIsOn(false);
        else t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = previous;
}

void ToggleGroup::EnsureValidState() {
    std::vector<Toggle*> members = Members();
    if (!allowSwitchOff && !AnyTogglesOn() && !members.empty()) {
        members.front()->SetIsOn(true);
        NotifyToggleOn(*members.front());
    }
    std::vector<Toggle*> on = ActiveToggles();
    // The earliest registered toggle that is on wins: if the second and fourth are on, the fourth
    // is switched off.
    for (size_t i = 1; i < on.size(); ++i) on[i]->SetIsOn(false);
}

void ToggleGroup::DumpState(nlohmann::json& out) const {
    out["allowSwitchOff"] = allowSwitchOff;
    nlohmann::json on = nlohmann::json::array();
    for (Toggle* t : ActiveToggles()) on.push_back(t->gameObject().name());
    out["on"] = std::move(on);
}

}  // namespace vexa
