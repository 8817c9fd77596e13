/*
 * Writes the deflection from Wobble::Advance into the rectangle's local scale each frame, until
 * that call returns false.
 */
#include "ui/wobble/bg_button_anim.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "ui/wobble/wobble.h"

namespace pombo {

void BG_ButtonAnim::Reset() {
    start = true;
    actualTime = 0.f;
}

void BG_ButtonAnim::Start() { rkt = GetComponent<vexa::RectTransform>(); }

void BG_ButtonAnim::Update() {
    if (!start) return;
    if (!Wobble::Advance(actualTime, scaleValor, scale, frecuency, transitionVelocity, vexa::Time::unscaledDeltaTime()))
        return;
    // X and y move in opposite directions: a deflection of 0.2 gives (1.2, 0.8, 1).
    if (vexa::RectTransform* rect = rkt.get()) rect->SetLocalScale(vexa::Vec3(1.f + scaleValor, 1.f - scaleValor, 1.f));
}

}  // namespace pombo
