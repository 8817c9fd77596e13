#pragma once
// Asks a grown-up before a link leaves the app: a card whose button must be held for three seconds
// (a child too young to read it will not), then the link opens. "Cancelar" opens nothing. Every link
// that leaves the app goes through OpenLink; callers send their analytics at the tap, not here.
#include <functional>
#include <string>

#include "engine/core/component.h"

namespace pombo {

class ParentalGate : public vexa::Component {
public:
    static constexpr float kHoldSeconds = 3.f;
    static constexpr int kSortingOrder = 1000;  // over every screen, popups included
    static constexpr const char* kTitle = "Pídele ayuda a un adulto";
    static constexpr const char* kQuestion = "Para continuar, mantén presionado 3 segundos";
    static constexpr const char* kHoldLabel = "Mantén presionado";
    static constexpr const char* kCancelLabel = "Cancelar";

    // Opens `url` once a grown-up has passed the gate, at once when the gate is off; `afterOpen` runs
    // after an opening attempt (not after a cancel). A link that cannot be opened is refused at once,
    // without the gate. While a gate is up, further links are ignored.
    static void OpenLink(const std::string& url, std::function<void()> afterOpen = {});
    // On unless the app was started with --no-parental-gate. Belongs to the running engine.
    static bool enabled();
    static void SetEnabled(bool on);
    // The gate on screen, or null.
    static ParentalGate* Find();

    const std::string& url() const { return url_; }
    void Pass();
    void Cancel();
    void DumpState(nlohmann::json& out) const override;

private:
    static ParentalGate& Show(const std::string& url, std::function<void()> afterOpen);
    void Close();

    std::string url_;
    std::function<void()> afterOpen_;
    bool closed_ = false;
};

}  // namespace pombo
