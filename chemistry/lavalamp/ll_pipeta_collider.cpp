/*
 * Turns the tip's contacts into a colour and a fill level. Entering a pot takes its colour and
 * starts filling; entering the lamp's inside gives that colour to the water and starts emptying.
 * Update runs whichever flag is set and writes the level to the material. Both directions share
 * actualTime, so each handled contact resets it.
 */
#include "chemistry/lavalamp/ll_pipeta_collider.h"

#include "chemistry/lavalamp/ll_color.h"
#include "chemistry/lavalamp/ll_main.h"
#include "chemistry/lavalamp/ll_water.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/math.h"
#include "engine/physics2d/collider2d.h"

namespace pombo {

using vexa::Mathf::Clamp01;

void LL_PipetaCollider::Start() {
    if (mat) mat->SetFloat(kFillValue, 0.f);
}

float LL_PipetaCollider::fillValue() const { return mat ? mat->GetFloat(kFillValue) : 0.f; }

void LL_PipetaCollider::Update() {
    float dt = vexa::Time::deltaTime();
    if (startMat) {
        actualTime += dt;
        // actualAmount keeps the level reached when the pot is left early, and emptying starts
        // from it.
        actualAmount = Clamp01(actualTime / maxTime);
        if (mat) mat->SetFloat(kFillValue, actualAmount);
        if (actualTime >= maxTime) startMat = false;
    }
    if (releaseMat) {
        actualTime += dt;
        // actualAmount stays fixed while emptying, as the starting level: from 0.6, a quarter of
        // maxTime leaves 0.45.
        if (mat) mat->SetFloat(kFillValue, vexa::Mathf::Lerp(actualAmount, 0.f, Clamp01(actualTime / maxTime)));
        if (actualTime >= maxTime) releaseMat = false;
    }
}

void LL_PipetaCollider::TakePotColor(vexa::Collider2D& pot) {
    const LL_Color* c = pot.gameObject().GetComponent<LL_Color>();
    // A pot without a usable index leaves the previous colour in place.
    if (!c || c->color < 0 || c->color >= static_cast<int>(colorsh.size())) return;
    actualColor = c->color;
    if (mat) mat->SetColor(kColorsh, colorsh[actualColor]);
}

void LL_PipetaCollider::OnTriggerEnter2D(vexa::Collider2D& other) {
    vexa::GameObject& go = other.gameObject();
    if (go.CompareTag(LL_Color::kPotTag)) {
        TakePotColor(other);
        actualTime = 0;
        releaseMat = false;
        startMat = true;
        Play(absorb);
    } else if (go.CompareTag(kLampInsideTag)) {
        if (auto* m = mainScript.get()) m->CombinePaint();
        // The drop counts on entry, before the pipette has emptied.
        if (auto* water = lampWater.get()) water->CombineSolution(actualColor);
        actualTime = 0;
        startMat = false;
        releaseMat = true;
        Play(eject);
    }
}

void LL_PipetaCollider::OnTriggerExit2D(vexa::Collider2D& other) {
    vexa::GameObject& go = other.gameObject();
    if (go.CompareTag(LL_Color::kPotTag)) {
        TakePotColor(other);
        actualTime = 0;
        startMat = false;
        StopAudio();
    } else if (go.CompareTag(kLampInsideTag)) {
        // A tip pulled out early keeps what is left, read back from the material, so the next
        // emptying starts there and not from the old level.
        actualAmount = fillValue();
        actualTime = 0;
        releaseMat = false;
        StopAudio();
    }
}

void LL_PipetaCollider::Play(const vexa::AudioClipPtr& clip) {
    auto* source = audioS.get();
    if (!source || !clip) return;
    source->SetClip(clip);
    source->Play();
}

void LL_PipetaCollider::StopAudio() {
    if (auto* source = audioS.get()) source->Stop();
}

}  // namespace pombo
