/*
 * Collects typed characters into a text buffer held by a single engine service. Open installs the
 * service if needed, resets its state and starts a session; OnFrameStart then feeds it input until
 * Return, Escape or SetActive(false) ends the visible state. Length limits count code points, not
 * bytes, through the UTF-8 helpers at the top.
 */
#include "engine/ui/touch_screen_keyboard.h"

#include "engine/core/log.h"

namespace vexa {

namespace utf8 {
namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The code point starting at `i` and its length; a broken sequence reads as one replacement byte.
uint32_t Decode(const std::string& s, size_t i, size_t& length) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so two bytes. A stray
    // continuation byte matches no case and gives 0.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
        length = 1;
        return 0xFFFD;
    }
    uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t k = 1; k < n; ++k) {
        const auto cc = static_cast<unsigned char>(s[i + k]);
        if (!IsContinuation(cc)) {
            length = 1;
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: C3 A9 starts as 3, then (3 << 6) | 0x29 gives
        // 0xE9.
        cp = (cp << 6) | (cc & 0x3F);
    }
    length = n;
    return cp;
}
}  // namespace

// Decode sets len to at least 1, so the loop ends even on broken input, where each bad byte counts
// as one.
size_t CodePointCount(const std::string& s) {
    size_t count = 0;
    for (size_t i = 0, len = 0; i < s.size(); i += len, ++count) Decode(s, i, len);
    return count;
}

std::string Prefix(const std::string& s, size_t count) {
    size_t i = 0, len = 0;
    for (size_t n = 0; i < s.size() && n < count; i += len, ++n) Decode(s, i, len);
    return s.substr(0, i);
}
}  // namespace utf8

TouchScreenKeyboard& TouchScreenKeyboard::Install(Engine& engine) {
    if (auto* existing = engine.FindService<TouchScreenKeyboard>()) return *existing;
    auto& keyboard = engine.SetService(std::make_unique<TouchScreenKeyboard>(engine));
    engine.AddSystem(&keyboard);
    return keyboard;
}

// Undoes the AddSystem call in Install, so the engine is not left with a pointer to a destroyed
// keyboard.
TouchScreenKeyboard::~TouchScreenKeyboard() { engine_.RemoveSystem(this); }

TouchScreenKeyboard* TouchScreenKeyboard::Open(std::string text, TouchScreenKeyboardType type, int characterLimit) {
    Engine* engine = Engine::currentOrNull();
    if (!engine) {
        Log::Error("TouchScreenKeyboard::Open: no engine is running");
        return nullptr;
    }
    TouchScreenKeyboard& k = Install(*engine);
    k.type_ = type;
    // The limit must be stored before SetText, which cuts the starting text to it; negative values
    // become 0, meaning no limit.
    k.characterLimit_ = std::max(0, characterLimit);
    k.status_ = Status::Visible;
    k.text_.clear();
    k.SetText(std::move(text));
    ++k.session_;
    return &k;
}

bool TouchScreenKeyboard::visible() {
    Engine* engine = Engine::currentOrNull();
    auto* k = engine ? engine->FindService<TouchScreenKeyboard>() : nullptr;
    return k && k->active();
}

// Switching off changes only a visible keyboard, so a Done or Canceled result is not overwritten
// by LostFocus.
void TouchScreenKeyboard::SetActive(bool on) {
    if (on) status_ = Status::Visible;
    else if (status_ == Status::Visible) status_ = Status::LostFocus;
}

// Accepts is not applied here, so text set from code may hold characters that typing would refuse.
void TouchScreenKeyboard::SetText(std::string text) {
    text_ = characterLimit_ > 0 ? utf8::Prefix(text, static_cast<size_t>(characterLimit_)) : std::move(text);
}

bool TouchScreenKeyboard::Accepts(uint32_t cp) const {
    if (cp < 0x20 || cp == 0x7F || cp == 0xFFFD) return false;  // control characters never go into a field
    switch (type_) {
        case TouchScreenKeyboardType::NumberPad: return cp >= '0' && cp <= '9';
        case TouchScreenKeyboardType::ASCIICapable: return cp < 0x80;
        case TouchScreenKeyboardType::EmailAddress: return cp < 0x80 && cp != ' ';
        case TouchScreenKeyboardType::Default: return true;
    }
    return true;
}

void TouchScreenKeyboard::Type(const std::string& typed) {
    size_t count = utf8::CodePointCount(text_);
    for (size_t i = 0, len = 0; i < typed.size(); i += len) {
        uint32_t cp = utf8::Decode(typed, i, len);
        // Refused characters are skipped without using up the limit: "1a2" on a NumberPad with a
        // limit of 2 adds "12".
        if (!Accepts(cp)) continue;
        if (characterLimit_ > 0 && count >= static_cast<size_t>(characterLimit_)) break;
        text_.append(typed, i, len);
        ++count;
    }
}

void TouchScreenKeyboard::Backspace() {
    if (text_.empty()) return;
    // Steps back over continuation bytes to the lead byte, so a multi-byte character is removed
    // whole.
    size_t end = text_.size() - 1;
    while (end > 0 && utf8::IsContinuation(static_cast<unsigned char>(text_[end]))) --end;
    text_.erase(end);
}

void TouchScreenKeyboard::OnFrameStart() {
    if (status_ != Status::Visible) return;
    const Input& in = engine_.input();
    // Text is taken before the closing keys are checked, so characters arriving in the same frame
    // as Return are kept. Return wins if Escape is pressed too.
    if (!in.typedText().empty()) Type(in.typedText());
    if (in.GetKeyDown(Key::Backspace)) Backspace();
    if (in.GetKeyDown(Key::Return)) status_ = Status::Done;
    else if (in.GetKeyDown(Key::Escape)) status_ = Status::Canceled;
}

}  // namespace vexa
