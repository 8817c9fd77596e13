/*
 * Reduces pointer, selection and interactable conditions to one state and fades the target graphic
 * to that state's colour. The event handlers only set flags; currentSelectionState ranks them, and
 * EvaluateAndTransition applies the result when it differs from what was last shown. Enabling and
 * disabling apply it at once, without a fade.
 */
#include "engine/ui/selectable.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace vexa {

const char* SelectionStateName(SelectionState s) {
    switch (s) {
        case SelectionState::Normal: return "Normal";
        case SelectionState::Highlighted: return "Highlighted";
        case SelectionState::Pressed: return "Pressed";
        case SelectionState::Selected: return "Selected";
        case SelectionState::Disabled: return "Disabled";
    }
    // Reached only by a value outside the enum. Leaving out a default case lets compilers warn
    // when a new state has no name.
    return "?";
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

// Null when there is no target graphic or it is not an Image.
Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic.get()); }

// The order is the priority. Pressed needs the pointer held and inside, so sliding off a held
// control drops the pressed look and sliding back restores it. Selected hides Highlighted, so
// hovering over a selected control changes nothing.
SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    // Does nothing while the event system is in the middle of a selection change, which keeps one
    // change from starting inside another.
    if (EventSystem* es = EventSystem::Find(); es && !es->alreadySelecting()) es->SetSelectedGameObject(&gameObject());
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnEnable() {
    EventSystem* es = EventSystem::Find();
    // OnDisable cleared this flag, so it is read back from the event system, which may still hold
    // this object as selected.
    hasSelection_ = es && es->currentSelectedGameObject() == &gameObject();
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    pointerInside_ = pointerDown_ = hasSelection_ = false;
    // Goes straight to ApplyState, because EvaluateAndTransition returns early for an inactive
    // component. The flags are cleared first so that a release or exit missed while disabled
    // cannot leave it looking pressed.
    ApplyState(SelectionState::Normal, true);
}

// Interactable flags and canvas groups change without telling anyone; the look follows each frame.
void Selectable::Update() { EvaluateAndTransition(false); }

void Selectable::EvaluateAndTransition(bool instant) {
    if (!isActiveAndEnabled()) return;
    SelectionState state = currentSelectionState();
    // shown_ keeps the initial Normal in shownState_ from passing for a tint already applied, so
    // the first call always gets through.
    if (shown_ && state == shownState_ && !instant) return;
    ApplyState(state, instant);
}

void Selectable::ApplyState(SelectionState state, bool instant) {
    shown_ = true;
    shownState_ = state;
    if (transition != Transition::ColorTint) return;
    if (!targetGraphic) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());  // added after this control
    Graphic* g = targetGraphic.get();
    if (!g) return;
    Color c = colors.normalColor;
    switch (state) {
        case SelectionState::Normal: c = colors.normalColor; break;
        case SelectionState::Highlighted: c = colors.highlightedColor; break;
        case SelectionState::Pressed: c = colors.pressedColor; break;
        case SelectionState::Selected: c = colors.selectedColor; break;
        case SelectionState::Disabled: c = colors.disabledColor; break;
    }
    g->CrossFadeColor(c * colors.colorMultiplier, instant ? 0.f : colors.fadeDuration, true, true);
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    if (IsInteractable()) Select();
    // Recorded even when not interactable: if the control becomes usable while still held, Update
    // shows it as pressed.
    pointerDown_ = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    pointerDown_ = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    EvaluateAndTransition();
}

// Select only asks the event system; the flag, and with it the look, changes when the event
// arrives here.
void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    EvaluateAndTransition();
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    EvaluateAndTransition();
}

void Selectable::DumpState(nlohmann::json& out) const {
    out["interactable"] = interactable;
    // Written only when the control's own flag is on, so a dump tells a blocking group from a
    // control that was switched off itself.
    if (interactable && !IsInteractable()) out["blockedByGroup"] = true;
    out["state"] = SelectionStateName(currentSelectionState());
}

}  // namespace vexa
