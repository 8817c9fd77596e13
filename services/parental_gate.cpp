/*
 * Puts a hold-to-confirm card between a tapped link and the device's browser. OpenLink either
 * hands the link on at once, ignores it because a card is already up, or has Show build a card.
 * The card's two controls lead back into Pass and Cancel, and both go through Close. The on/off
 * setting is a service of the running engine, while the current card is tracked by one static
 * reference that is read through Find.
 */
#include "services/parental_gate.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/render/palette.h"
#include "ui/kit/hold_button.h"
#include "ui/kit/scene_kit.h"

namespace pombo {

namespace {

// Held as an engine service, so a new engine starts with the gate on whatever an earlier one was
// set to.
struct ParentalGateSetting {
    bool enabled = true;
};

// Creates the setting on first use, so enabled() works even if SetEnabled was never called.
ParentalGateSetting& Setting() {
    vexa::Engine& e = vexa::Engine::current();
    if (auto* s = e.FindService<ParentalGateSetting>()) return *s;
    return e.SetService(std::make_unique<ParentalGateSetting>());
}

// Close does not reset this reference, so read it through Find, which also checks closed_.
vexa::Ref<ParentalGate>& Showing() {
    static vexa::Ref<ParentalGate> gate;
    return gate;
}

void BuildCard(ParentalGate& gate, vexa::GameObject& canvas) {
    using namespace kit;
    GameObject& card = PopupCard(canvas.transform(), "ParentalGatePopup", {900, 940}, ParentalGate::kTitle);
    Label(card.transform(), "Question", Place::Centered({0, 80}, {780, 200}), ParentalGate::kQuestion, 52,
          FromPalette(vexa::palette::kTextDark));

    GameObject& hold = Rect(card.transform(), "ParentalGateHold", Place::Centered({0, -140}, {680, 170}));
    AddImage(hold, FromPalette(vexa::palette::kPrimary).WithAlpha(0.45f), RoundedSprite(680, 170, 70));
    GameObject& fillGo = Rect(hold.transform(), "Fill", Place::Fill());
    vexa::Image& fill = AddImage(fillGo, FromPalette(vexa::palette::kPrimary), RoundedSprite(680, 170, 70));
    // The bar grows from the left edge as the hold goes on; at 0 it is empty.
    fill.type = vexa::Image::Type::Filled;
    fill.fillMethod = vexa::Image::FillMethod::Horizontal;
    fill.fillOrigin = vexa::Image::Left;
    fill.SetFillAmount(0);
    // The bar lies over the pressable rectangle, so it must let presses through to it.
    fill.raycastTarget = false;
    GameObject& label = Rect(hold.transform(), "Label", Place::Fill());
    AddText(label, ParentalGate::kHoldLabel, 50, FromPalette(vexa::palette::kTextLight));
    auto& button = hold.AddComponent<HoldButton>();
    button.holdSeconds = ParentalGate::kHoldSeconds;
    button.fill = vexa::Ref<vexa::Image>(fill);
    // Both callbacks keep this reference and test it on use, so neither touches a gate that is
    // already gone.
    vexa::Ref<ParentalGate> ref(gate);
    button.onHeld = [ref] {
        if (auto* g = ref.get()) g->Pass();
    };

    TextButton(card.transform(), "ParentalGateCancel", Place::Centered({0, -350}, {440, 150}), ParentalGate::kCancelLabel,
               FromPalette(vexa::palette::kDanger), [ref] {
                   if (auto* g = ref.get()) g->Cancel();
               });
}

}  // namespace

bool ParentalGate::enabled() { return Setting().enabled; }
void ParentalGate::SetEnabled(bool on) { Setting().enabled = on; }

ParentalGate* ParentalGate::Find() {
    ParentalGate* gate = Showing().get();
    return gate && !gate->closed_ ? gate : nullptr;
}

void ParentalGate::OpenLink(const std::string& url, std::function<void()> afterOpen) {
    // A link that would be refused is refused at once (with its error): no grown-up is asked for nothing.
    if (!enabled() || !vexa::Device::IsOpenableUrl(url)) {
        // A link that is not openable also comes this way, and the call reports its error.
        vexa::Device::OpenURL(url);
        // Runs even if the link was refused: it follows the attempt, not its success.
        if (afterOpen) afterOpen();
        return;
    }
    // The ignored link's afterOpen is dropped with it and never runs.
    if (Find()) {
        vexa::Log::Message("parental gate already open; ignored the link " + url);
        return;
    }
    Show(url, std::move(afterOpen));
}

ParentalGate& ParentalGate::Show(const std::string& url, std::function<void()> afterOpen) {
    vexa::GameObject& canvas = kit::Canvas("ParentalGate", kSortingOrder);
    auto& gate = canvas.AddComponent<ParentalGate>();
    gate.url_ = url;
    gate.afterOpen_ = std::move(afterOpen);
    BuildCard(gate, canvas);
    Showing() = vexa::Ref<ParentalGate>(gate);
    vexa::Log::Message("parental gate: waiting for a grown-up");
    return gate;
}

void ParentalGate::Pass() {
    // Makes a second press, or a press after Cancel, do nothing, so one card opens its link at
    // most once.
    if (closed_) return;
    // Taken out first: the link or what follows it may load another scene.
    std::string url = url_;
    auto afterOpen = std::move(afterOpen_);
    // Closed before the link opens, so an afterOpen that calls OpenLink finds no gate in its way.
    Close();
    vexa::Log::Message("parental gate passed");
    vexa::Device::OpenURL(url);
    if (afterOpen) afterOpen();
}

void ParentalGate::Cancel() {
    if (closed_) return;
    vexa::Log::Message("parental gate cancelled");
    Close();
}

void ParentalGate::Close() {
    // Set before Destroy, so Find stops returning this gate at once, however long its object
    // lingers.
    closed_ = true;
    gameObject().SetActive(false);
    vexa::Destroy(&gameObject());
}

void ParentalGate::DumpState(nlohmann::json& out) const {
    out["url"] = url_;
    out["closed"] = closed_;
}

}  // namespace pombo
