/*
 * Carries a colour index from the button press to the glass: SetColor stores it, and the
 * StartCombining message later hands it to the main game.
 */
#include "chemistry/slime/sli_color_drop.h"

#include "chemistry/slime/sli_main_game.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"

namespace pombo {

void Sli_ColorDrop::Awake() {
    BindMessage("StartCombining", [this] { StartCombining(); });
    BindMessage("DestroyMe", [this] { DestroyMe(); });
}

void Sli_ColorDrop::SetColor(int index) {
    colorIndex = index;
    // The index is stored even when out of range; no picture changes then, and CombineSolution
    // ignores it later.
    if (index < 0 || index >= kColorCount) return;
    if (auto* renderer = gameObject().GetComponentInChildren<vexa::SpriteRenderer>(true); renderer && colorSprite[index])
        renderer->sprite = colorSprite[index];
}

void Sli_ColorDrop::StartCombining() {
    if (Sli_MainGame* game = Sli_MainGame::instance.get()) game->CombineSolution(colorIndex);
}

void Sli_ColorDrop::DestroyMe() { vexa::Destroy(&gameObject()); }

}  // namespace pombo
