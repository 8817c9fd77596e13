/*
 * Keeps a text value in step with the on-screen keyboard while the field has focus. Activation
 * saves the text for a possible cancel and opens the keyboard; LateUpdate then polls it and passes
 * what was typed through Set, the one place that limits, stores, shows and announces text.
 * Deactivation closes the keyboard and fires onEndEdit. The session number taken at opening tells
 * whether the keyboard still serves this field, so it is compared before the keyboard is touched.
 */
#include "engine/ui/input_field.h"

#include <nlohmann/json.hpp>

#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace vexa {

std::string InputField::Limited(std::string text) const {
    return characterLimit > 0 ? utf8::Prefix(text, static_cast<size_t>(characterLimit)) : text;
}

void InputField::Set(std::string text, bool sendCallback) {
    // Limiting comes before the comparison: with a limit of 3 and "abc" stored, "abcd" is cut to
    // "abc" and nothing is fired.
    text = Limited(std::move(text));
    if (text == text_) return;
    text_ = std::move(text);
    if (focused_ && keyboard_ && keyboard_->session() == session_) keyboard_->SetText(text_);
    UpdateLabel();
    if (sendCallback) onValueChanged.Invoke(text_);
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent.get()) label->text = text_;
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    canceled_ = false;
    originalText_ = text_;
    keyboard_ = TouchScreenKeyboard::Open(text_, keyboardType, characterLimit);
    session_ = keyboard_ ? keyboard_->session() : 0;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    if (keyboard_ && keyboard_->session() == session_ && keyboard_->active()) keyboard_->SetActive(false);
    keyboard_ = nullptr;
    // The old text goes back through Set, so the label and the listeners see it too. The keyboard
    // is already let go by then, so it gets no write.
    if (canceled_) Set(originalText_, true);
    canceled_ = false;
    onEndEdit.Invoke(text_);  // may destroy this field: nothing after it
}

void InputField::LateUpdate() {
    if (!focused_) return;
    if (!keyboard_ || keyboard_->session() != session_) {  // another field took the keyboard
        DeactivateInputField();
        return;
    }
    if (keyboard_->text() != text_) {
        // A listener of onValueChanged may destroy this field, so the members below are read only
        // if it survived.
        Ref<InputField> self(*this);
        SetText(keyboard_->text());
        if (!self) return;
    }
    if (keyboard_->status() != TouchScreenKeyboard::Status::Visible) {
        // Recorded before the call, which reads it to choose between keeping the edit and
        // restoring the old text.
        canceled_ = keyboard_->status() == TouchScreenKeyboard::Status::Canceled;
        DeactivateInputField();
    }
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    if (focused_) {
        // Switched off mid-edit: the keyboard goes away with it, and the edit ends quietly.
        if (keyboard_ && keyboard_->session() == session_ && keyboard_->active()) keyboard_->SetActive(false);
        keyboard_ = nullptr;
        focused_ = false;
    }
    Selectable::OnDisable();
}

void InputField::OnSelect(BaseEventData& e) {
    Selectable::OnSelect(e);
    Ref<InputField> self(*this);
    onSelect.Invoke(text_);
    if (self) ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
    Ref<InputField> self(*this);
    // Ending the edit can destroy the field through onEndEdit, so the base class is told only if
    // it is still there.
    DeactivateInputField();
    if (self) Selectable::OnDeselect(e);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button == InputButton::Left) ActivateInputField();
}

void InputField::DumpState(nlohmann::json& out) const {
    Selectable::DumpState(out);
    out["text"] = text_;
    out["isFocused"] = focused_;
    if (characterLimit > 0) out["characterLimit"] = characterLimit;
}

}  // namespace vexa
