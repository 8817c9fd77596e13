/*
 * Holds an on/off state, keeps it in step with an optional group and fades the graphic to match.
 * Changes go through Set, which settles the group first, then the graphic, then the callback.
 */
#include "engine/ui/toggle.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle_group.h"

namespace vexa {

// OnEnable passes remember as false because it rejoins the group already stored; OnDisable
// unregisters but keeps group_ for that purpose.
void Toggle::JoinGroup(ToggleGroup* newGroup, bool remember) {
    if (ToggleGroup* old = group_.get(); old && old != newGroup) old->UnregisterToggle(*this);
    if (remember) group_ = Ref<ToggleGroup>(newGroup);
    if (newGroup && isActiveAndEnabled()) {
        newGroup->RegisterToggle(*this);
        if (isOn_) newGroup->NotifyToggleOn(*this);
    }
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    JoinGroup(newGroup, true);
    PlayEffect(true);
}

void Toggle::Set(bool on, bool sendCallback) {
    if (isOn_ == on) return;
    // The state must change before the group is told: the others are switched off through this
    // same method, and each may stay off only because AnyTogglesOn already finds this one on.
    isOn_ = on;
    ToggleGroup* g = group_.get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // A group that may not be left empty keeps this one on.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->NotifyToggleOn(*this, sendCallback);
        }
    }
    PlayEffect(toggleTransition == ToggleTransition::None);
    if (sendCallback) onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect(bool instant) {
    if (Graphic* g = graphic.get()) g->CrossFadeAlpha(isOn_ ? 1.f : 0.f, instant ? 0.f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    JoinGroup(group_.get(), false);
    PlayEffect(true);
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(*this);
    Selectable::OnDisable();
}

void Toggle::Start() { PlayEffect(true); }

void Toggle::DumpState(nlohmann::json& out) const {
    Selectable::DumpState(out);
    out["isOn"] = isOn_;
    if (ToggleGroup* g = group_.get()) out["group"] = g->gameObject().name();
}

}  // namespace vexa
