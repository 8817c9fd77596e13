#pragma once
// A text field filled through the on-screen keyboard. Tapping it selects it and opens the keyboard
// with its text; what is typed shows in textComponent (the placeholder shows while it is empty);
// the keyboard's Done, a tap elsewhere, or another field taking the keyboard ends the edit and fires
// onEndEdit. Canceling puts the text back as it was.
#include <string>

#include "engine/ui/selectable.h"
#include "engine/ui/touch_screen_keyboard.h"
#include "engine/ui/ui_event.h"

namespace vexa {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;  // characters; 0 for no limit
    TouchScreenKeyboardType keyboardType = TouchScreenKeyboardType::Default;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    Event<const std::string&> onSelect;

    const std::string& text() const { return text_; }
    void SetText(std::string text) { Set(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void DumpState(nlohmann::json& out) const override;

private:
    void Set(std::string text, bool sendCallback);
    void UpdateLabel();
    std::string Limited(std::string text) const;

    std::string text_;
    std::string originalText_;
    bool focused_ = false;
    bool canceled_ = false;
    TouchScreenKeyboard* keyboard_ = nullptr;
    uint64_t session_ = 0;
};

}  // namespace vexa
