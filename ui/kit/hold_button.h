#pragma once
// A button that acts only once it has been held down for a while: the press fills its bar, lifting or
// sliding off early empties it again. Real time, so a paused game still counts.
#include <functional>

#include "engine/core/component.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/image.h"

namespace pombo::kit {

class HoldButton : public vexa::Component,
                   public vexa::IPointerDownHandler,
                   public vexa::IPointerUpHandler,
                   public vexa::IPointerExitHandler {
public:
    float holdSeconds = 3.f;
    vexa::Ref<vexa::Image> fill;  // optional: shows how far the hold has come
    std::function<void()> onHeld;

    // 0 until pressed, 1 when the hold is complete.
    float progress() const { return holdSeconds > 0 ? held_ / holdSeconds : 1.f; }
    bool pressed() const { return pressed_; }

    void OnPointerDown(vexa::PointerEventData& eventData) override;
    void OnPointerUp(vexa::PointerEventData& eventData) override;
    void OnPointerExit(vexa::PointerEventData& eventData) override;
    void Update() override;
    void DumpState(nlohmann::json& out) const override;

private:
    void Release();
    void ShowProgress();

    bool pressed_ = false;
    bool done_ = false;
    float held_ = 0;
};

}  // namespace pombo::kit
