/*
 * Runs the notice as two timed sequences, one growing it from scale 0 to 1 and one shrinking it
 * back. ShowSequence first checks the stored key and waits for the ad, then shows the notice and
 * starts HideSequence when the time is up. onHidePopUp starts HideSequence early and stores the
 * key, which ends later ShowSequence runs at their first check.
 */
#include "pets/tutorial/warning_pop.h"

#include "engine/core/prefs.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "ui/animated/element_scale_ac.h"

namespace pombo {

std::string WarningPop::Key() const {
    const vexa::Scene* scene = gameObject().scene();
    const std::string name = scene ? scene->name() : "";
    if (name == "RealidadAumentada") return "WasActiveInRA";
    if (name == "RuvadAdasN") return "WasActiveInPetsN";
    // Every other scene shares this key, as does an object without a scene, so a close in one of
    // them counts for all of them.
    return "WasActiveInPets";
}

void WarningPop::Start() { StartSequence(ShowSequence(), "Show"); }

void WarningPop::onShowPopUp() { StartSequence(ShowSequence(), "Show"); }

vexa::Sequence WarningPop::ShowSequence() {
    for (;;) {
        // Read again on each pass, so a close stored during the ad wait still ends the sequence.
        // The ad is looked at every 10 s, so its end may be noticed up to 10 s late.
        if (vexa::Prefs::GetInt(Key(), 0) != 0) co_return;
        if (!ads || !ads->activeInHierarchy()) break;
        co_await vexa::Wait(kAdWaitSeconds);
    }
    co_await vexa::Wait(kShowDelaySeconds);
    float duration = 0.f;
    if (ElementScaleAC* pop = myPopUp.get()) {
        pop->gameObject().SetActive(true);
        pop->startScale = {0, 0, 0};
        pop->targetScale = {1, 1, 1};
        pop->Play();
        duration = pop->duration;
    }
    // The background appears after the growth has finished; without a pop-up the duration is 0.
    co_await vexa::Wait(duration);
    if (vexa::Image* background = backgroundPopUp.get()) background->gameObject().SetActive(true);
    co_await vexa::Wait(kShownSeconds);
    // The first close by hand turns isPopEnabled true, so the timer does not shrink an already
    // closed notice a second time.
    if (!isPopEnabled) StartSequence(HideSequence(), "Hide");
}

void WarningPop::onHidePopUp() {
    isPopEnabled = !isPopEnabled;
    vexa::Prefs::SetInt(Key(), 1);
    StartSequence(HideSequence(), "Hide");
}

vexa::Sequence WarningPop::HideSequence() {
    float duration = 0.f;
    if (ElementScaleAC* pop = myPopUp.get()) {
        pop->startScale = {1, 1, 1};
        pop->targetScale = {0, 0, 0};
        pop->Play();
        duration = pop->duration;
    }
    co_await vexa::Wait(duration);
    if (vexa::Image* background = backgroundPopUp.get()) background->gameObject().SetActive(false);
}

}  // namespace pombo
