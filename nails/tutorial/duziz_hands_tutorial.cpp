/*
 * Plays five hand demonstrations, each started by a direct call or by the message of the same
 * name. An entry point checks that the hands are still allowed, then starts a sequence that shows
 * a dimmed layer, moves or animates a hand over it for a set time and clears up. The two sticker
 * demonstrations share one layer, and the end of the second is what marks the whole tutorial as
 * done.
 */
#include "nails/tutorial/duziz_hands_tutorial.h"

#include <nlohmann/json.hpp>

#include "engine/core/prefs.h"
#include "ui/animated/element_rotation_ac.h"

namespace pombo::nails {

using vexa::Ref;
using vexa::Wait;

void DUZIZ_HandsTutorial::Awake() {
    // Read once: after the last demonstration the others can still play until the scene is left.
    AllTutorialWasEnabled = vexa::Prefs::GetInt(kDoneKey);
    BindMessage("OnEnabledTutorialLima", [this] { OnEnabledTutorialLima(); });
    BindMessage("OnEnabledTutorialBarniz", [this] { OnEnabledTutorialBarniz(); });
    BindMessage("OnEnabledTutorialBrillos", [this] { OnEnabledTutorialBrillos(); });
    BindMessage("OnEnabledFirstTutorialStickers", [this] { OnEnabledFirstTutorialStickers(); });
    BindMessage("OnEnabledSecondTutorialStickers", [this] { OnEnabledSecondTutorialStickers(); });
}

void DUZIZ_HandsTutorial::OnEnabledTutorialLima() {
    if (HandsAllowed()) StartSequence(Lima(), "TutorialLima");
}
void DUZIZ_HandsTutorial::OnEnabledTutorialBarniz() {
    if (HandsAllowed()) StartSequence(Barniz(), "TutorialBarniz");
}
void DUZIZ_HandsTutorial::OnEnabledTutorialBrillos() {
    if (HandsAllowed()) StartSequence(Brillos(), "TutorialBrillos");
}
void DUZIZ_HandsTutorial::OnEnabledFirstTutorialStickers() {
    if (HandsAllowed()) StartSequence(FirstStickers(), "TutorialStickers1");
}
void DUZIZ_HandsTutorial::OnEnabledSecondTutorialStickers() {
    // The extra flag is needed because the stored value is read only in Awake: once this
    // demonstration has finished, HandsAllowed still says yes until the scene is loaded again.
    if (HandsAllowed() && !TutorialStickerWasActive) StartSequence(SecondStickers(), "TutorialStickers2");
}

// The layer's object is switched on too: an earlier demonstration may have left it off.
void DUZIZ_HandsTutorial::ShowLayer(const Ref<vexa::GameObject>& layer) {
    if (!layer) return;
    layer->SetActive(true);
    // The dimming image is enabled separately, since FirstStickers turns off just that image and
    // leaves the object active.
    if (auto* dim = layer->GetComponent<vexa::Image>()) dim->SetEnabled(true);
}

void DUZIZ_HandsTutorial::HideLayer(const Ref<vexa::GameObject>& layer) {
    if (layer) layer->SetActive(false);
}

void DUZIZ_HandsTutorial::Show(const Ref<vexa::GameObject>& object, const vexa::SpritePtr& picture) {
    if (!object) return;
    if (auto* image = object->GetComponent<vexa::Image>()) image->sprite = picture;
}

void DUZIZ_HandsTutorial::Slide(const Ref<ElementRectMoveAC>& hand) {
    if (!hand) return;
    // The hand may have been switched off by an earlier run, so it is activated before the move is
    // played.
    hand->gameObject().SetActive(true);
    hand->Play();
}

vexa::Sequence DUZIZ_HandsTutorial::Lima() {
    ShowLayer(tutorialLimaBackground);
    Slide(tutorialLimaHand1);
    co_await Wait(3.f);
    HideLayer(tutorialLimaBackground);
}

vexa::Sequence DUZIZ_HandsTutorial::Barniz() {
    ShowLayer(tutorialBarnizBackground);
    // Either the hand or its move may be missing; slide is then empty, Slide does nothing and the
    // wait below is 0 s.
    const Ref<ElementRectMoveAC> slide = tutorialBarnizHand1 ? tutorialBarnizHand1->GetComponent<ElementRectMoveAC>() : nullptr;
    Slide(slide);
    // Waits as long as the move lasts, so the brush rotation starts where the slide ends.
    co_await Wait(slide ? slide->duration : 0.f);
    if (tutorialBarnizHand1)
        if (auto* brush = tutorialBarnizHand1->GetComponent<ElementRotationAC>()) brush->Play();
    co_await Wait(3.f);
    HideLayer(tutorialBarnizBackground);
}

vexa::Sequence DUZIZ_HandsTutorial::Brillos() {
    ShowLayer(tutorialBrillosBackground);
    const Ref<ElementRectMoveAC> slide = tutorialBrillosHand1 ? tutorialBrillosHand1->GetComponent<ElementRectMoveAC>() : nullptr;
    Slide(slide);
    co_await Wait(slide ? slide->duration : 0.f);
    // Two pictures alternate as a tapping hand, 2, 1, 2, 1, ending on the first one so that the
    // next run starts from it. The taps take 3 x 0.5 + 1 = 2.5 s after the slide.
    Show(tutorialBrillosHand1, handBrillosGif2);
    co_await Wait(0.5f);
    Show(tutorialBrillosHand1, handBrillosGif1);
    co_await Wait(0.5f);
    Show(tutorialBrillosHand1, handBrillosGif2);
    co_await Wait(0.5f);
    Show(tutorialBrillosHand1, handBrillosGif1);
    co_await Wait(1.f);
    HideLayer(tutorialBrillosBackground);
}

vexa::Sequence DUZIZ_HandsTutorial::FirstStickers() {
    ShowLayer(tutorialStickersBackground);
    Slide(tutorialStickerHand1);
    co_await Wait(tutorialStickerHand1 ? tutorialStickerHand1->duration : 0.f);
    // Show wants an object while the field holds its move element, so the reference is taken once
    // here and tested again after the waits.
    const Ref<vexa::GameObject> hand = tutorialStickerHand1 ? &tutorialStickerHand1->gameObject() : nullptr;
    Show(hand, handBrillosGif2);
    co_await Wait(0.5f);
    Show(hand, handBrillosGif1);
    co_await Wait(1.f);
    if (tutorialStickersBackground)
        if (auto* dim = tutorialStickersBackground->GetComponent<vexa::Image>()) dim->SetEnabled(false);
    if (hand) hand->SetActive(false);
}

vexa::Sequence DUZIZ_HandsTutorial::SecondStickers() {
    ShowLayer(tutorialStickersBackground);
    if (tutorialStickerHand2) tutorialStickerHand2->SetActive(true);
    co_await Wait(0.5f);
    const vexa::SpritePtr pinch[] = {ScalehandSticker2, ScalehandSticker1, ScalehandSticker2, ScalehandSticker1};
    for (int i = 0; i < 4; ++i) {
        Show(tutorialStickerHand2, pinch[i]);
        // The last picture stays for 1 s and the others for 0.5 s, so with the wait before the
        // loop hand 2 is on screen for 0.5 + 1.5 + 1 = 3 s.
        co_await Wait(i == 3 ? 1.f : 0.5f);
    }
    if (tutorialStickerHand2) tutorialStickerHand2->SetActive(false);
    Slide(tutorialStickerHand3);
    co_await Wait(tutorialStickerHand3 ? tutorialStickerHand3->duration : 0.f);
    // Each hand is put away before the next appears, so that one gesture is seen at a time.
    if (tutorialStickerHand3) tutorialStickerHand3->gameObject().SetActive(false);
    Slide(tutorialStickerHand4);
    // A fixed time, not the duration of hand 4's move; a move longer than 2 s would be cut off
    // when the layer is hidden.
    co_await Wait(2.f);
    HideLayer(tutorialStickersBackground);
    // Both marks come after the last wait, so a demonstration cut short does not count as seen.
    // The stored one takes effect at the next Awake.
    TutorialStickerWasActive = true;
    vexa::Prefs::SetInt(kDoneKey, 1);
}

void DUZIZ_HandsTutorial::DumpState(nlohmann::json& out) const {
    out["AllTutorialWasEnabled"] = AllTutorialWasEnabled;
    out["TutorialStickerWasActive"] = TutorialStickerWasActive;
}

}  // namespace pombo::nails
