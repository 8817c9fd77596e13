#pragma once
// A control that reports its press and its release (the shoot button is held, not clicked).
#include <functional>

#include "engine/core/component.h"
#include "engine/ui/event_interfaces.h"

namespace pombo {

class TL_ShootButton : public vexa::Component, public vexa::IPointerDownHandler, public vexa::IPointerUpHandler {
public:
    std::function<void()> onPress;
    std::function<void()> onRelease;

    void OnPointerDown(vexa::PointerEventData&) override {
        held_ = true;
        if (onPress) onPress();
    }
    void OnPointerUp(vexa::PointerEventData&) override { Release(); }
    // A hidden button lets go, so a trigger never stays held behind a panel.
    void OnDisable() override { Release(); }
    bool held() const { return held_; }

private:
    void Release() {
        if (!held_) return;
        held_ = false;
        if (onRelease) onRelease();
    }
    bool held_ = false;
};

}  // namespace pombo
