/*
 * Passes a press, arriving as either the PressColor or the FingerDown message, to the current main
 * game with this button's index.
 */
#include "chemistry/slime/sli_color_btn.h"

#include "chemistry/slime/sli_main_game.h"

namespace pombo {

void Sli_ColorBtn::Awake() {
    BindMessage("PressColor", [this] { PressColor(); });
    BindMessage("FingerDown", [this] { PressColor(); });
}

void Sli_ColorBtn::PressColor() {
    if (Sli_MainGame* game = Sli_MainGame::instance.get()) game->BtnAddColor(index);
}

}  // namespace pombo
