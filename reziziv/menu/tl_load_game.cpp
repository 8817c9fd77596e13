#include "reziziv/menu/tl_load_game.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace pombo {

void TL_LoadGame::StartLvl(const std::string& lvlName) {
    if (loading_) return;  // a second tap while loading would start a second scene
    if (auto* ui = loadingUI.get()) ui->SetActive(true);
    const auto& catalogue = vexa::Engine::current().catalogue();
    if (!catalogue.FindByAddress(lvlName) && !catalogue.FindByName(lvlName)) {
        // Nothing to load: the panel stays with its way back, as after a load that fails.
        vexa::Log::Warning("TL_LoadGame: no scene '" + lvlName + "'");
        return;
    }
    loading_ = true;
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
