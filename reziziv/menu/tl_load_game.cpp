#include "reziziv/menu/tl_load_game.h"

namespace pombo {

void TL_LoadGame::StartLvl(const std::string& lvlName) {
    if (loading_) return;  // a second tap while loading would start a second scene
    loading_ = true;
    if (auto* ui = loadingUI.get()) ui->SetActive(true);
    StartSequence(Load(lvlName), "StartLvl");
}

vexa::Sequence TL_LoadGame::Load(std::string lvlName) {
    auto loadedBefore = previousLoadedScene;
    vexa::Ref<vexa::Image> loading(loadingBar), paint(paintBar);
    std::function<void(float)> showProgress = [loading, paint](float x) {
        if (auto* b = loading.get()) b->SetFillAmount(x);
        if (auto* b = paint.get()) b->SetFillAmount(1.f - x);
    };
    // Named, not a temporary inside the co_await: the compiler destroys such temporaries twice.
    vexa::Sequence load = SwitchWithProgress(lvlName, loadingUI, std::move(showProgress));
    co_await load;
    if (previousLoadedScene == loadedBefore) {
        // The scene did not load: the panel stays up (the switch logged why); let the child try again.
        if (auto* ui = loadingUI.get()) ui->SetActive(true);
        loading_ = false;
        co_return;
    }
    if (auto* b = loadingBar.get()) b->SetFillAmount(1.f);
}

}  // namespace pombo
