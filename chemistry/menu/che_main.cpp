#include "chemistry/menu/che_main.h"

namespace pombo {

void Che_Main::Awake() {
    BindMessage("StartVolcan", [this] { StartVolcan(); });
    BindMessage("StartSlime", [this] { StartSlime(); });
    BindMessage("StartLavaLamp", [this] { StartLavaLamp(); });
    BindMessage("ReturnPombo", [this] { ReturnPombo(); });
}

void Che_Main::StartVolcan() { Launch(&Che_Analytics::JuegoVolcan, urlVolcan); }
void Che_Main::StartSlime() { Launch(&Che_Analytics::JuegoSlime, urlSlime); }
void Che_Main::StartLavaLamp() { Launch(&Che_Analytics::JuegoLava, urlLavaLamp); }

void Che_Main::Launch(void (Che_Analytics::*report)() const, const std::string& address) {
    if (leaving_) return;
    leaving_ = true;
    if (auto* a = analytics.get()) (a->*report)();
    if (auto* bar = loadingBar.get()) bar->SetFillAmount(0);
    StartSequence(SwitchScene(address), "SwitchScene");
}

vexa::Sequence Che_Main::SwitchScene(std::string address) {
    auto loadedBefore = previousLoadedScene;
    vexa::Ref<vexa::Image> bar(loadingBar);
    std::function<void(float)> showProgress = [bar](float progress) {
        if (auto* b = bar.get()) b->SetFillAmount(progress);
    };
    // Named, not a temporary inside the co_await: the compiler destroys such temporaries twice.
    vexa::Sequence load = SwitchWithProgress(address, loadingUI, std::move(showProgress));
    co_await load;
    // Still here with nothing new loaded: the load failed and the overlay is gone; let the child try again.
    if (previousLoadedScene == loadedBefore) leaving_ = false;
}

void Che_Main::ReturnPombo() {
    if (leaving_) return;
    leaving_ = true;
    if (auto* a = analytics.get()) a->ReturnPombo();
    StartSequence(ReturnAfterWait(), "ReturnPombo");
}

vexa::Sequence Che_Main::ReturnAfterWait() {
    co_await vexa::Wait(kWaitBeforeSwitch);
    ReturnToHub();
}

}  // namespace pombo
