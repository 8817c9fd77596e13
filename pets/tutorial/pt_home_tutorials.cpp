/*
 * Shows and hides the hints of the pets game and remembers in Prefs which of them were seen. The
 * start and bath hints both need tutorialsGO, so each check switches it on together with its own
 * hint, and HideTutorials switches all three off. The two hand hints are timed sequences guarded
 * by a stored flag. CheckStartTutorial loads those flags into fields, so it has to run before
 * StartTutorialTatto or StartTutorialHand, which test the fields and not the store.
 */
#include "pets/tutorial/pt_home_tutorials.h"

#include "engine/core/game_object.h"
#include "engine/core/prefs.h"
#include "engine/ui/image.h"

namespace pombo {

vexa::Ref<PT_HomeTutorials> PT_HomeTutorials::instance;

namespace {
void Show(const vexa::Ref<vexa::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}
}  // namespace

void PT_HomeTutorials::Awake() { instance = vexa::Ref<PT_HomeTutorials>(this); }

void PT_HomeTutorials::OnDestroy() {
    // If another object has taken over instance in its own Awake, it must stay registered when
    // this one goes away.
    if (instance.get() == this) instance = {};
}

void PT_HomeTutorials::Start() { CheckStartTutorial(); }

void PT_HomeTutorials::CheckStartTutorial() {
    numberOfInitialTuts = vexa::Prefs::GetInt(kStartKey, 0);
    const bool show = numberOfInitialTuts == 0;
    Show(tutorialsGO, show);
    Show(initialTut, show);
    isTattoActive = vexa::Prefs::GetInt(kTattooKey, 0);
    isPlumonActive = vexa::Prefs::GetInt(kMarkerKey, 0);
}

void PT_HomeTutorials::CheckShowerTutorial() {
    numberOfShowerTuts = vexa::Prefs::GetInt(kShowerKey, 0);
    // Stored counts 0 to 4 show the hint and become 1 to 5; the sixth call finds 5 and returns.
    // With testing on the limit is ignored, but the count still goes up.
    if (numberOfShowerTuts >= kShowerTutorialShows && !testing) return;
    Show(tutorialsGO, true);
    Show(showerTut, true);
    vexa::Prefs::SetInt(kShowerKey, numberOfShowerTuts + 1);
}

void PT_HomeTutorials::HideTutorials() {
    // The start hint stops once the child has closed it.
    if (initialTut && initialTut->activeSelf()) {
        // This has to come before the hints are switched off below, because the active state is
        // what tells which hint was closed. Closing the bath hint leaves kStartKey as it was.
        numberOfInitialTuts = 1;
        vexa::Prefs::SetInt(kStartKey, 1);
    }
    Show(initialTut, false);
    Show(showerTut, false);
    Show(tutorialsGO, false);
}

void PT_HomeTutorials::StartTutorialTatto() {
    if (isTattoActive != 0) return;
    // Set before the sequence starts, so a second call while the hand is still moving returns at
    // once.
    isTattoActive = 1;
    vexa::Prefs::SetInt(kTattooKey, 1);
    StartSequence(TattooHand(), "TattooHand");
}

void PT_HomeTutorials::StartTutorialHand() {
    if (isPlumonActive != 0) return;
    isPlumonActive = 1;
    vexa::Prefs::SetInt(kMarkerKey, 1);
    StartSequence(MarkerHand(), "MarkerHand");
}

void PT_HomeTutorials::HandPicture(const vexa::SpritePtr& sprite) {
    if (!tutorialTattoHand || !sprite) return;
    if (auto* image = tutorialTattoHand->GetComponent<vexa::Image>()) image->sprite = sprite;
}

vexa::Sequence PT_HomeTutorials::TattooHand() {
    Show(tutorialTatto, true);
    co_await vexa::Wait(0.25f);
    Show(tutorialTattoHand, true);
    co_await vexa::Wait(1.25f);
    // Two presses: 0.5 s on and 0.5 s off, then 0.5 s on and 1 s off. With the 1.5 s before them
    // the hint lasts 4 s.
    for (int press = 0; press < 2; ++press) {
        HandPicture(handOn);
        co_await vexa::Wait(0.5f);
        HandPicture(handOff);
        co_await vexa::Wait(press == 0 ? 0.5f : 1.f);
    }
    Show(tutorialTatto, false);
}

vexa::Sequence PT_HomeTutorials::MarkerHand() {
    Show(tutorialPlumon, true);
    co_await vexa::Wait(0.25f);
    Show(tutorialPlumonHand, true);
    co_await vexa::Wait(3.5f);
    Show(tutorialPlumon, false);
}

}  // namespace pombo
