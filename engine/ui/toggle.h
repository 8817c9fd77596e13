#pragma once
// An on/off control: a tap flips it, its graphic (a check mark) shows while it is on, and in a group
// only one is on at a time.
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace vexa {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    enum class ToggleTransition { None, Fade };

    ToggleTransition toggleTransition = ToggleTransition::Fade;
    Ref<Graphic> graphic;  // shown while on
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void DumpState(nlohmann::json& out) const override;

private:
    void Set(bool on, bool sendCallback);
    void PlayEffect(bool instant);
    void JoinGroup(ToggleGroup* group, bool remember);

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace vexa
