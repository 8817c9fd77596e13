/*
 * Turns the screen upright, then starts the scene switch with a callback that fills the bar as
 * progress comes in.
 */
#include "pets/home/pt_loading.h"

#include "engine/core/screen.h"
#include "engine/ui/image.h"

namespace pombo {

void PT_Loading::Start() {
    vexa::Screen::SetOrientation(vexa::ScreenOrientation::Portrait);
    auto fill = [bar = loadingBar](float progress) {
        if (vexa::Image* image = bar.get()) image->SetFillAmount(progress);
    };
    StartSequence(SwitchWithProgress(urlPets, {}, fill), "LoadPets");
}

}  // namespace pombo
