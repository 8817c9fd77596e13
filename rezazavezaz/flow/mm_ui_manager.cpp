/*
 * Drives one play from the finished mix through naming and the box to the change of scene. Awake
 * ties message names to methods, Start applies the saved settings, and from then on messages and
 * calls from other scripts move the play along, while Update does nothing but blend the marker
 * head's colour. Steps that need a pause run as sequences. Two flags guard the flow: markerStored_
 * allows one stored marker per play, and leaving_ allows one scene change at a time. Scene
 * references are tested before use, so an unset one skips its step.
 */
#include "rezazavezaz/flow/mm_ui_manager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "rezazavezaz/assembly/mm_time_to_fill.h"
#include "rezazavezaz/assembly/mm_transition.h"
#include "rezazavezaz/flow/mm_bio.h"
#include "rezazavezaz/common/mm_events.h"
#include "rezazavezaz/common/mm_sounds.h"
#include "rezazavezaz/mixing/mm_game_start.h"
#include "rezazavezaz/store/marker_slots.h"
#include "rezazavezaz/store/mm_color_manager.h"

namespace pombo {

using vexa::Log;
using vexa::Prefs;

namespace {
// Lets callers switch optional scene objects without testing each reference first.
void Show(const vexa::Ref<vexa::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}
}  // namespace

void MM_UI_Manager::Awake() {
    // Buttons, animation events and scripts reach the operations by name.
    BindMessage("ColorReady", [this] { ColorReady(); });
    // One message serves both directions: the method closes the chart when it is already open, so
    // the closing method has no name of its own here.
    BindMessage("CombinationsEnterAnim", [this] { CombinationsEnterAnim(); });
    BindMessage("AnotherColor", [this] { AnotherColor(); });
    BindMessage("TimeToFill", [this] { TimeToFill(); });
    // The argument must hold an int. A message with another type, or with none, is dropped without
    // a log line.
    BindMessage("ShowTutorial", [this](const vexa::MessageArg& arg) {
        if (const int* i = std::get_if<int>(&arg)) ShowTutorial(*i);
    });
    BindMessage("CloseTutorial", [this] { CloseTutorial(); });
    // The method is a sequence, so the binding has to start it; calling it alone would not
    // schedule it.
    BindMessage("TimeToFillColorPoint", [this] { StartSequence(TimeToFillColorPoint(), "TimeToFillColorPoint"); });
    BindMessage("OpenKeyboard", [this] { OpenKeyboard(); });
    BindMessage("CloseNewMarkerKeyboard", [this] { CloseNewMarkerKeyboard(); });
    BindMessage("GiveNameToMarkerButton", [this] { GiveNameToMarkerButton(); });
    BindMessage("StoreNewColorAndShowMarkers", [this] { StoreNewColorAndShowMarkers(); });
    BindMessage("SelectMarker", [this](const vexa::MessageArg& arg) {
        if (const int* i = std::get_if<int>(&arg)) SelectMarker(*i);
    });
    BindMessage("NewMarker", [this] { NewMarker(); });
    BindMessage("ErraseMarker", [this] { ErraseMarker(); });
    BindMessage("MarkerBoxName", [this] { MarkerBoxName(); });
    BindMessage("MarkersFull", [this] { MarkersFull(); });
    BindMessage("CloseMarkers", [this] { CloseMarkers(); });
    BindMessage("CloseSlotPanel", [this] { CloseSlotPanel(); });
    BindMessage("CloseMarkersFull", [this] { CloseMarkersFull(); });
    BindMessage("Restart", [this] { Restart(); });
    BindMessage("ReturnToMainMenu", [this] { ReturnToMainMenu(); });
    BindMessage("OpenPets", [this] { OpenPets(); });
    BindMessage("Mute", [this] { Mute(); });
    BindMessage("UnMute", [this] { UnMute(); });
}

void MM_UI_Manager::Start() {
    vexa::Screen::SetOrientation(vexa::ScreenOrientation::Portrait);
    if (textToWrap) textToWrap->horizontalOverflow = vexa::HorizontalWrapMode::Wrap;

    // Storing a marker is what sets this key, so a play abandoned before that point leaves the
    // tutorial on for the next one.
    if (Prefs::GetInt(kTutorialKey) != 0) {
        canShowTutorial = false;
    } else {
        canShowTutorial = true;
        Show(tutorial, true);
    }

    // Non-zero means muted. Both branches reuse the buttons' own methods, which also write the
    // setting back as 1 or 0.
    if (Prefs::GetInt(kVolumeKey) != 0) {
        Show(audioOnGO, false);
        Show(audioOffGO, true);
        Mute();
    } else {
        UnMute();
    }

    const std::string boxName = Prefs::GetString(kBoxNameKey);
    // An empty saved name keeps the text the scene already has in the field.
    if (!boxName.empty() && markerBoxName) markerBoxName->SetText(boxName);
}

void MM_UI_Manager::Update() {
    if (!fillMarkedHead) return;
    // The time is tested before it is advanced, so the last step goes past the duration and the
    // clamp makes it land exactly on the mix. From 0.99 s, a frame of 0.02 s gives 1.01, clamped
    // to 1. Halfway, a mix channel of 0.2 shows as 1 + (0.2 - 1) * 0.5 = 0.6.
    if (fillMarkedTime <= kHeadColourDuration) {
        fillMarkedTime += vexa::Time::deltaTime();
        const vexa::Color white = vexa::Color::White();
        if (markerHead)
            markerHead->color = white + (MixColor() - white) * vexa::Mathf::Clamp01(fillMarkedTime / kHeadColourDuration);
    } else {
        // Resetting the time as well lets a later start of the sequence blend from white again.
        fillMarkedHead = false;
        fillMarkedTime = 0;
    }
}

// White is the fallback without a mixing script, which leaves the head white throughout the blend.
vexa::Color MM_UI_Manager::MixColor() const {
    return gameStartScript ? gameStartScript->mixedColor : vexa::Color::White();
}

// ---------------------------------------------------------------------------------------------
// The mix and the chart

void MM_UI_Manager::ColorReady() {
    // Puts the chart away before the panel pops up, whether the chart was open or not.
    // AnotherColor sends the opposite pair of triggers.
    if (combinationsAnim) combinationsAnim->SetTrigger("CombinationsFinish");
    if (colorReadyAnim) colorReadyAnim->SetTrigger("ColorReady");
}

void MM_UI_Manager::CombinationsEnterAnim() {
    if (combinationsAnimToggle) {
        CombinationsExitAnim();
        return;
    }
    // The sound is optional: with the source disabled the chart still slides, silently. Stopping
    // first matters when the chart is toggled quickly, because the previous slide may still be
    // playing in the other direction.
    if (vexa::AudioSource* s = combinationsAnimSound.get(); s && s->isActiveAndEnabled()) {
        s->Stop();
        s->SetPitch(1.f);
        s->SetTime(kChartOpenSoundAt);
        s->Play();
    }
    combinationsAnimToggle = true;
    if (combinationsAnim) combinationsAnim->SetBool("CombinationsEnter", true);
}

void MM_UI_Manager::CombinationsExitAnim() {
    // The same slide sound, backwards.
    if (vexa::AudioSource* s = combinationsAnimSound.get(); s && s->isActiveAndEnabled()) {
        s->Stop();
        s->SetPitch(-1.f);
        // Reverse playback runs towards the start of the clip, so it needs a position inside the
        // sound to begin from. From 0 there would be nothing to play.
        s->SetTime(kChartCloseSoundAt);
        s->Play();
    }
    combinationsAnimToggle = false;
    if (combinationsAnim) combinationsAnim->SetBool("CombinationsEnter", false);
}

// Returns to mixing within the same scene, without a reload, so the box and the settings stay as
// they are.
void MM_UI_Manager::AnotherColor() {
    if (colorReadyAnim) colorReadyAnim->SetTrigger("ExitColorReady");
    if (combinationsAnim) combinationsAnim->SetTrigger("CombinationsRestart");
    if (gameStartScript) gameStartScript->Restart();
    mm_events::Send(mm_events::kMixAgain);
}

void MM_UI_Manager::TimeToFill() {
    if (colorReadyAnim) colorReadyAnim->SetTrigger("ExitColorReady");
    // Enabling the component is the whole handover to the filling stage.
    if (timeToFillScript) timeToFillScript->SetEnabled(true);
}

// ---------------------------------------------------------------------------------------------
// Tutorial and the marker head

void MM_UI_Manager::ShowTutorial(int index) {
    if (!canShowTutorial) return;
    // The index comes from a message, so it is checked before it reaches the array. Valid values
    // are 0 to 2.
    if (index < 0 || index >= kTutorialPictures) {
        Log::Warning("MM_UI_Manager: no tutorial picture " + std::to_string(index));
        return;
    }
    Show(tutorial, true);
    if (tutorialImage) tutorialImage->sprite = tutorialImagesArray[static_cast<size_t>(index)];
}

void MM_UI_Manager::CloseTutorial() { Show(tutorial, false); }

vexa::Sequence MM_UI_Manager::TimeToFillColorPoint() {
    // Only raises the flag; Update does the blending. With a delay of 2 s and a blend of 1 s, the
    // head has its full colour about 3 s after the start.
    co_await vexa::Wait(kHeadColourDelay);
    fillMarkedHead = true;
}

// ---------------------------------------------------------------------------------------------
// Naming

void MM_UI_Manager::OpenKeyboard() {
    if (markerNameInput) {
        markerNameInput->keyboardType = vexa::TouchScreenKeyboardType::Default;
        if (auto* events = vexa::EventSystem::Find()) events->SetSelectedGameObject(&markerNameInput->gameObject());
        // The field opens the keyboard with its own text, which is empty until the child types.
        markerNameInput->ActivateInputField();
    }
    const vexa::Color mix = MixColor();
    // Runs even without an input field, so the name is drawn in the marker's colour wherever it
    // appears.
    for (vexa::Text* t : {holderText.get(), textToWrap.get(), markerFinalName.get(), shareText.get()})
        if (t) t->color = mix;
}

void MM_UI_Manager::CloseNewMarkerKeyboard() {
    if (markerNameInput && !markerNameInput->text().empty()) {
        // Presses the confirm button from code, so closing the keyboard and tapping the button
        // follow the same path. An empty name is logged and the naming screen stays open.
        if (auto* button = buttonGivenName ? buttonGivenName->GetComponent<vexa::Button>() : nullptr) button->onClick.Invoke();
        return;
    }
    Log::Message("no tiene nombre");
}

void MM_UI_Manager::GiveNameToMarkerButton() {
    // Repeats the test for an empty name because the button can be tapped directly. Nothing on the
    // screen changes until there is a name.
    if (!markerNameInput || markerNameInput->text().empty()) return;
    for (const auto& object : cosasParaQuitarDelPlumon) Show(object, false);
    Show(markerNameText, true);
    if (giveNameToMarkerAnim) giveNameToMarkerAnim->SetTrigger("NameReady");
    if (soundManagerScript) soundManagerScript->SimpleClick();
    const std::string name = markerNameInput->text();
    if (markerFinalName) markerFinalName->text = name;
    if (shareText) shareText->text = name;
    // The name has already been applied, so a code typed here also becomes the marker's name.
    CheckEasterEggs(name);
}

void MM_UI_Manager::CheckEasterEggs(const std::string& name) {
    // The comparison is exact, including case and spaces. The two ad codes store a setting that
    // outlasts this play.
    if (name == kAdsOffCode) {
        Prefs::SetInt(kEasterEggAdsKey, 1);
    } else if (name == kAdsOnCode) {
        Prefs::SetInt(kEasterEggAdsKey, 0);
    } else if (name == kCreditsCode) {
        if (MM_Bio::instance) MM_Bio::instance->Easter();
    }
}

bool MM_UI_Manager::BoxHasRoom() const {
    // A slot reserved by NewMarker counts as room even when every other slot is taken, since the
    // new marker is meant for that slot.
    if (MarkerSlots::PendingReplacement() >= 0) return true;
    return colorManagerScript && std::ranges::any_of(colorManagerScript->colorIsNew, [](bool free) { return free; });
}

void MM_UI_Manager::StoreNewColorAndShowMarkers() {
    // One marker per play: a second tap on the store button must not fill a second slot.
    if (markerStored_ || !colorManagerScript) return;
    markerStored_ = true;
    Prefs::SetInt(kTutorialKey, 1);
    // Asked before NewColor runs, because storing can use up the last free slot and the answer
    // would then be wrong.
    const bool stores = BoxHasRoom();
    colorManagerScript->NewColor(MixColor(), markerNameInput ? markerNameInput->text() : std::string());
    mm_events::Send(mm_events::kMarkerStored);
    // A full box keeps nothing, so there is no new slot to point at.
    if (stores) StartSequence(HighlightNewMarker(colorManagerScript->actualMarker), "HighlightNewMarker");
}

// Waits 1 s, pulses the slot for 1 s, then stops it. The animator is looked up again after each
// wait, and an index outside the box does nothing.
vexa::Sequence MM_UI_Manager::HighlightNewMarker(int slot) {
    co_await vexa::Wait(kHighlightWait);
    if (auto* a = SlotAnimator(slot)) a->SetBool("Selected", true);
    co_await vexa::Wait(kHighlightWait);
    if (auto* a = SlotAnimator(slot)) a->SetBool("Selected", false);
}

// ---------------------------------------------------------------------------------------------
// The box

vexa::Animator* MM_UI_Manager::SlotAnimator(int index) const {
    // Gives null for an index outside 0 to 11 and for a slot with no animator, so callers need
    // just one test.
    return index >= 0 && index < kSlotCount ? markerAnim[static_cast<size_t>(index)].get() : nullptr;
}

void MM_UI_Manager::SelectMarker(int index) {
    if (index < 0 || index >= kSlotCount) {
        Log::Warning("MM_UI_Manager: no box slot " + std::to_string(index));
        return;
    }
    // The old slot is cleared before the new one is set. In the other order, picking the same slot
    // twice would leave it unselected.
    if (auto* a = SlotAnimator(selectedMarker)) a->SetBool("Selected", false);
    if (auto* a = SlotAnimator(index)) a->SetBool("Selected", true);
    selectedMarker = index;
    if (soundManagerScript) soundManagerScript->SimpleClick();
    // Only the last pick opens its panel.
    StopSequence("ShowSlotPanel");
    // Picking slot 3 and then slot 5 within the 0.8 s delay shows the panel for slot 5 alone.
    StartSequence(ShowSlotPanel(index), "ShowSlotPanel");
}

vexa::Sequence MM_UI_Manager::ShowSlotPanel(int index) {
    co_await vexa::Wait(kSlotPanelDelay);
    // Emptiness is read after the delay, so the panel reflects the slot as it is when it opens.
    // The other panel is hidden first in both cases, which keeps the two from showing together.
    if (MarkerSlots::IsEmpty(index)) {
        Show(usedMarkerGO, false);
        Show(newMarkerGO, true);
        co_return;
    }
    Show(newMarkerGO, false);
    if (markerSelectedName && colorManagerScript) {
        markerSelectedName->text = colorManagerScript->GetMarkerName(index);
        markerSelectedName->color = colorManagerScript->GetMarkerColor(index);
    }
    Show(usedMarkerGO, true);
}

void MM_UI_Manager::CloseSlotPanel() {
    Show(newMarkerGO, false);
    Show(usedMarkerGO, false);
}

void MM_UI_Manager::NewMarker() {
    if (!BeginLeaving()) return;
    // The reservation has to survive the reload, so that the next play stores into this slot. That
    // is why the scene is loaded directly here: RestartSequence would clear the reservation.
    MarkerSlots::ReserveForReplacement(selectedMarker);
    AdditiveSceneSwitch::LoadSingleByAddress(kOwnAddress);
}

void MM_UI_Manager::ErraseMarker() {
    if (!BeginLeaving()) return;
    // Without a colour manager the slot is erased in the store directly, so the marker goes either
    // way.
    if (colorManagerScript) colorManagerScript->ErraseMarker(selectedMarker);
    else MarkerSlots::Erase(selectedMarker);
    mm_events::Send(mm_events::kMarkerErased);
    StartSequence(EraseThenRestart(), "ErraseMarker");
}

vexa::Sequence MM_UI_Manager::EraseThenRestart() {
    co_await vexa::Wait(kEraseWait);
    // Awaits the sequence instead of calling Restart, which would return at once because
    // ErraseMarker has already set leaving_. The two waits add up to 0.4 s before the reload.
    co_await RestartSequence();
}

void MM_UI_Manager::MarkerBoxName() {
    if (markerBoxName) Prefs::SetString(kBoxNameKey, markerBoxName->text());
}

void MM_UI_Manager::MarkersFull() {
    mm_events::Send(mm_events::kBoxFull);
    Show(markersFullGO, true);
}

void MM_UI_Manager::CloseMarkersFull() { Show(markersFullGO, false); }

void MM_UI_Manager::CloseMarkers() {
    // Once the marker is stored this play is over, so closing the box starts a new one. Before
    // that, the box was only being looked at, and its button comes back.
    if (markerStored_) {
        Restart();
        return;
    }
    CloseSlotPanel();
    if (!transitionScript) return;
    Show(transitionScript->markers, false);
    Show(transitionScript->markerButton, true);
}

// ---------------------------------------------------------------------------------------------
// Leaving

bool MM_UI_Manager::BeginLeaving() {
    // Tests and claims in one step, so callers must act on the result and return on false. The
    // flag is lowered again only by OpenPets, when its load doesn't go through.
    if (leaving_) return false;
    leaving_ = true;
    return true;
}

void MM_UI_Manager::Restart() {
    if (!BeginLeaving()) return;
    StartSequence(RestartSequence(), "Restart");
}

vexa::Sequence MM_UI_Manager::RestartSequence() {
    mm_events::Send(mm_events::kSceneRestart);
    co_await vexa::Wait(kRestartWait);
    // A plain restart must not inherit a slot reserved earlier, or the next marker would be stored
    // as a replacement. The clearing comes before the load so that the new play starts without
    // one.
    MarkerSlots::ClearReplacement();
    AdditiveSceneSwitch::LoadSingleByAddress(kOwnAddress);
}

void MM_UI_Manager::ReturnToMainMenu() {
    if (!BeginLeaving()) return;
    StartSequence(ReturnToMainMenuSequence(), "ReturnToMainMenu");
}

vexa::Sequence MM_UI_Manager::ReturnToMainMenuSequence() {
    // Lets the current frame finish before the load begins.
    co_await vexa::EndOfFrame();
    Log::Message(kReturnLog);
    vexa::Engine::current().LoadSceneAsync(kHubBuildIndex, vexa::LoadSceneMode::Single);
}

void MM_UI_Manager::OpenPets() {
    if (!BeginLeaving()) return;
    auto load = SwitchWithCallback(*this, urlRuvadAdas);
    if (!load) {
        // No load was started, so the claim is given back at once and the other ways out work
        // again.
        leaving_ = false;
        return;
    }
    // A load that fails leaves the child here, and the button must work again.
    load->OnCompleted(*this, [this](vexa::AsyncOperation& done) {
        if (done.failed()) leaving_ = false;
    });
}

// ---------------------------------------------------------------------------------------------
// Sound

void MM_UI_Manager::Mute() {
    // Stores 1 for muted, the value Start looks for. The music is silenced by deactivating its
    // object.
    Prefs::SetInt(kVolumeKey, 1);
    Show(audioOnGO, false);
    Show(audioMusic, false);
}

void MM_UI_Manager::UnMute() {
    Prefs::SetInt(kVolumeKey, 0);
    Show(audioOnGO, true);
    Show(audioMusic, true);
}

void MM_UI_Manager::DumpState(nlohmann::json& out) const {
    out["canShowTutorial"] = canShowTutorial;
    out["combinationsAnimToggle"] = combinationsAnimToggle;
    out["selectedMarker"] = selectedMarker;
    out["fillMarkedHead"] = fillMarkedHead;
    out["markerStored"] = markerStored_;
}

}  // namespace pombo
