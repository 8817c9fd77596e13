#include "reziziv/menu/tl_loader.h"

#include "engine/core/screen.h"

namespace pombo {

using vexa::Screen;
using vexa::ScreenOrientation;

void TL_Loader::Start() {
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    StartSequence(Load(), "Load");
}

vexa::Sequence TL_Loader::Load() {
    // The loading step turns the screen back upright; the menu turns it to landscape when it starts.
    Screen::SetOrientation(ScreenOrientation::Portrait);
    vexa::Ref<vexa::Image> fade(fondoFade);
    std::function<void(float)> showProgress = [fade](float x) {
        if (auto* f = fade.get()) f->SetFillAmount(x);
    };
    vexa::Sequence load = SwitchWithProgress(urlReziziv, {}, std::move(showProgress));
    co_await load;
}

}  // namespace pombo
