/*
 * Plays the drying show as one coroutine, started by a direct call or by the message bound in
 * Awake. Counted from the start, the animation begins at 0.5 s, the wind at 1.5 s, the wow message
 * at 3.5 s and its sound at 3.7 s.
 */
#include "nails/tools/secadora_controller.h"

#include "engine/audio/audio_source.h"
#include "nails/common/uni_sounds.h"
#include "ui/animated/element_image_color_change_ac.h"
#include "ui/animated/element_scale_ac.h"

namespace pombo::nails {

void SecadoraController::Awake() { BindMessage("IniciarSecado", [this] { IniciarSecado(); }); }

// A second press while one runs starts a second show beside it.
void SecadoraController::IniciarSecado() { StartSequence(Drying()); }

vexa::Sequence SecadoraController::Drying() {
    // Only the last line of this sequence gives the button back, so an early exit added in between
    // would leave the menu locked.
    if (buttonMenu) buttonMenu->interactable = false;
    co_await vexa::Wait(kFirstWait);
    if (myAnim) {
        myAnim->SetEnabled(true);
        myAnim->Rebind();
    }
    co_await vexa::Wait(kAnimWait);
    if (CanvasViento) CanvasViento->SetActive(true);
    if (fondoLuz)
        if (auto* light = fondoLuz->GetComponent<ElementImageColorChangeAC>()) light->Play();
    if (auto* grow = GetComponent<ElementScaleAC>()) grow->Play();
    if (auto* blow = GetComponent<vexa::AudioSource>()) blow->Play();
    co_await vexa::Wait(kWindWait);
    if (CanvasViento) CanvasViento->SetActive(false);
    if (MensajeWow)
        if (auto* wow = MensajeWow->GetComponent<ElementScaleAC>()) wow->Play();
    co_await vexa::Wait(kWowWait);
    if (mySounds) mySounds->EffectWow();
    co_await vexa::Wait(kEndWait);
    // Reached at 5.7 s, the sum kShowSeconds holds.
    if (buttonOk) buttonOk->SetActive(true);
    if (buttonMenu) buttonMenu->interactable = true;
}

}  // namespace pombo::nails
