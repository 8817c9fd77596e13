#pragma once
// The on-screen keyboard. One per engine: Open() shows it with a starting text; typed text
// (Input::typedText) goes into it while it is visible, Backspace removes the last character, Return
// closes it as Done and Escape as Canceled. Each Open starts a new session, so a field can tell that
// someone else took the keyboard.
#include <cstdint>
#include <string>

#include "engine/core/engine.h"

namespace vexa {

enum class TouchScreenKeyboardType { Default, ASCIICapable, NumberPad, EmailAddress };

class TouchScreenKeyboard : public FrameSystem {
public:
    enum class Status { Visible, Done, Canceled, LostFocus };

    // The engine's keyboard, made on the first call.
    static TouchScreenKeyboard& Install(Engine& engine);
    // Shows the running engine's keyboard with `text`; the keyboard itself, to read from.
    static TouchScreenKeyboard* Open(std::string text = {}, TouchScreenKeyboardType type = TouchScreenKeyboardType::Default,
                                     int characterLimit = 0);
    static bool visible();
    static bool isSupported() { return true; }

    explicit TouchScreenKeyboard(Engine& engine) : engine_(engine) {}
    ~TouchScreenKeyboard() override;
    TouchScreenKeyboard(const TouchScreenKeyboard&) = delete;
    TouchScreenKeyboard& operator=(const TouchScreenKeyboard&) = delete;

    bool active() const { return status_ == Status::Visible; }
    // Hiding it from code ends the session as LostFocus; showing it again keeps the text.
    void SetActive(bool on);
    const std::string& text() const { return text_; }
    void SetText(std::string text);
    Status status() const { return status_; }
    TouchScreenKeyboardType type() const { return type_; }
    int characterLimit() const { return characterLimit_; }
    uint64_t session() const { return session_; }

    void OnFrameStart() override;
    int order() const override { return -110; }  // before the event system: typing lands before taps

private:
    void Type(const std::string& utf8);
    void Backspace();
    bool Accepts(uint32_t codePoint) const;

    Engine& engine_;
    std::string text_;
    Status status_ = Status::LostFocus;
    TouchScreenKeyboardType type_ = TouchScreenKeyboardType::Default;
    int characterLimit_ = 0;
    uint64_t session_ = 0;
};

// UTF-8 helpers shared by the keyboard and the input field.
namespace utf8 {
size_t CodePointCount(const std::string& s);
// The first `count` code points.
std::string Prefix(const std::string& s, size_t count);
}  // namespace utf8

}  // namespace vexa
