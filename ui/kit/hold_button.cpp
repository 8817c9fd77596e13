/*
 * Pointer events start or cancel a hold, and Update grows it by unscaled frame time until it
 * reaches holdSeconds and calls onHeld, once.
 */
#include "ui/kit/hold_button.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/time.h"

namespace pombo::kit {

void HoldButton::OnPointerDown(vexa::PointerEventData&) {
    if (done_) return;
    pressed_ = true;
    held_ = 0;
    ShowProgress();
}

void HoldButton::OnPointerUp(vexa::PointerEventData&) { Release(); }
void HoldButton::OnPointerExit(vexa::PointerEventData&) { Release(); }

// After completion this does nothing, so lifting the finger leaves the bar full.
void HoldButton::Release() {
    if (done_) return;
    pressed_ = false;
    held_ = 0;
    ShowProgress();
}

void HoldButton::Update() {
    if (!pressed_ || done_) return;
    // The cap keeps progress() from passing 1 after a long frame.
    held_ = std::min(holdSeconds, held_ + vexa::Time::unscaledDeltaTime());
    ShowProgress();
    if (held_ < holdSeconds) return;
    // Once only: the callback may well close the screen the button sits on.
    done_ = true;
    pressed_ = false;
    if (onHeld) onHeld();
}

void HoldButton::ShowProgress() {
    if (vexa::Image* image = fill.get()) image->SetFillAmount(progress());
}

void HoldButton::DumpState(nlohmann::json& out) const {
    out["progress"] = progress();
    out["pressed"] = pressed_;
}

}  // namespace pombo::kit
