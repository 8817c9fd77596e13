/*
 * Turns raw touch, key and scroll events into state that holds for one frame. The Feed functions
 * for these only append to queue_; BeginFrame first resets what lasts a single frame and then
 * passes the queue to Apply in order. Apply returns false for an event that clashes with one
 * already applied, and BeginFrame then leaves it and those behind it for the next frame. Finger 0
 * also drives the mouse state. A separate name table translates keys to text and back.
 */
#include "engine/core/input.h"

#include <algorithm>
#include <cctype>

namespace vexa {

namespace {
struct KeyNameEntry { Key key; const char* name; };
constexpr KeyNameEntry kKeyNames[] = {
    {Key::Space, "space"}, {Key::Escape, "escape"}, {Key::Return, "return"}, {Key::Backspace, "backspace"},
    {Key::Tab, "tab"}, {Key::Left, "left"}, {Key::Right, "right"}, {Key::Up, "up"}, {Key::Down, "down"},
    {Key::A, "a"}, {Key::B, "b"}, {Key::C, "c"}, {Key::D, "d"}, {Key::E, "e"}, {Key::F, "f"}, {Key::G, "g"},
    {Key::H, "h"}, {Key::I, "i"}, {Key::J, "j"}, {Key::K, "k"}, {Key::L, "l"}, {Key::M, "m"}, {Key::N, "n"},
    {Key::O, "o"}, {Key::P, "p"}, {Key::Q, "q"}, {Key::R, "r"}, {Key::S, "s"}, {Key::T, "t"}, {Key::U, "u"},
    {Key::V, "v"}, {Key::W, "w"}, {Key::X, "x"}, {Key::Y, "y"}, {Key::Z, "z"},
    {Key::Num0, "0"}, {Key::Num1, "1"}, {Key::Num2, "2"}, {Key::Num3, "3"}, {Key::Num4, "4"},
    {Key::Num5, "5"}, {Key::Num6, "6"}, {Key::Num7, "7"}, {Key::Num8, "8"}, {Key::Num9, "9"},
    {Key::LeftShift, "left shift"}, {Key::LeftControl, "left ctrl"}, {Key::LeftAlt, "left alt"},
    {Key::F1, "f1"}, {Key::F2, "f2"},
};
}  // namespace

// Folds case and two aliases before a linear search: "ESC" becomes "esc", then "escape", and gives
// Key::Escape.
Key KeyFromName(std::string_view name) {
    std::string lower(name);
    // The unsigned char parameter keeps bytes above 0x7f from turning negative, which std::tolower
    // does not accept.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "enter") lower = "return";
    if (lower == "esc") lower = "escape";
    for (const auto& e : kKeyNames)
        if (lower == e.name) return e.key;
    return Key::None;
}

const char* KeyName(Key key) {
    for (const auto& e : kKeyNames)
        if (e.key == key) return e.name;
    return "none";
}

void Input::FeedTouchDown(int id, Vec2 pos) { queue_.push_back({Event::TouchDown, id, pos}); }
void Input::FeedTouchMove(int id, Vec2 pos) { queue_.push_back({Event::TouchMove, id, pos}); }
void Input::FeedTouchUp(int id) { queue_.push_back({Event::TouchUp, id}); }
void Input::FeedKey(Key key, bool down) {
    // KeyFromName gives None for an unknown name; dropping it here keeps slot 0 of keys_ from ever
    // reading as held.
    if (key == Key::None) return;
    Event e{Event::KeyChange};
    e.key = key;
    e.down = down;
    queue_.push_back(e);
}
// The delta travels in the event's pos field; the id of 0 is not read for scrolling.
void Input::FeedScroll(Vec2 delta) { queue_.push_back({Event::Scroll, 0, delta}); }

Touch* Input::FindTouch(int id) {
    for (auto& t : touches_)
        if (t.fingerId == id) return &t;
    return nullptr;
}

bool Input::anyKeyDown() const {
    for (const auto& k : keys_)
        if (k.down) return true;
    return mouseDown_;
}

bool Input::Apply(const Event& e) {
    auto touchedNow = [&](int id) {
        return std::find(touchedThisFrame_.begin(), touchedThisFrame_.end(), id) != touchedThisFrame_.end();
    };
    switch (e.kind) {
        case Event::TouchDown: {
            // A finger lifted this frame is still in touches_ as Ended, so this check must come
            // before the lookup. Otherwise the new press would pass for a repeat and be lost.
            if (touchedNow(e.id)) return false;
            Touch* t = FindTouch(e.id);
            if (t) return true;  // already down: ignore the repeat
            Touch nt;
            nt.fingerId = e.id;
            nt.phase = TouchPhase::Began;
            nt.position = e.pos;
            touches_.push_back(nt);
            touchedThisFrame_.push_back(e.id);
            if (e.id == 0) {
                mouseDown_ = true;
                mouseHeld_ = true;
                mousePos_ = e.pos;
            }
            return true;
        }
        case Event::TouchMove: {
            Touch* t = FindTouch(e.id);
            if (!t) {
                if (e.id == 0) mousePos_ = e.pos;  // hover
                return true;
            }
            if (t->phase == TouchPhase::Ended) return false;
            // Adds up over the frame: moves from x 10 to 14 and then to 20 give a delta of 4 + 6 =
            // 10.
            t->deltaPosition += e.pos - t->position;
            t->position = e.pos;
            // Began outlasts a move in the same frame, so readers still see the touch start.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            if (e.id == 0) mousePos_ = e.pos;
            return true;
        }
        case Event::TouchUp: {
            Touch* t = FindTouch(e.id);
            if (!t) return true;
            if (touchedNow(e.id)) return false;
            t->phase = TouchPhase::Ended;
            touchedThisFrame_.push_back(e.id);
            if (e.id == 0) {
                mouseUp_ = true;
                mouseHeld_ = false;
            }
            return true;
        }
        case Event::KeyChange: {
            // One change per key and frame: press, release and press queued together take three
            // frames to play out.
            if (std::find(keysChangedThisFrame_.begin(), keysChangedThisFrame_.end(), e.key) != keysChangedThisFrame_.end())
                return false;
            auto& k = keys_[idx(e.key)];
            // A repeated press or stray release is dropped without being recorded, so it does not
            // hold up a real change later in the frame.
            if (k.held == e.down) return true;
            k.held = e.down;
            (e.down ? k.down : k.up) = true;
            keysChangedThisFrame_.push_back(e.key);
            return true;
        }
        case Event::Scroll:
            scroll_ += e.pos;
            return true;
    }
    return true;
}

// Last frame's marks must be cleared before the queue runs, because Apply sets them anew. Held
// keys, mouseHeld_ and mousePos_ carry over.
void Input::BeginFrame() {
    // Fingers lifted last frame are gone; the rest stand still until moved.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
                   touches_.end());
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0, 0);
    }
    for (auto& k : keys_) k.down = k.up = false;
    mouseDown_ = mouseUp_ = false;
    scroll_ = Vec2(0, 0);
    touchedThisFrame_.clear();
    keysChangedThisFrame_.clear();
    // The swap publishes the text gathered since the last frame; the clear then drops the older
    // text that the swap put into typed_.
    frameText_.swap(typed_);
    typed_.clear();

    while (!queue_.empty()) {
        // A refused event stays at the front and blocks even other fingers and keys, which keeps
        // the input in order. With the lists above cleared, the first event is always accepted, so
        // the queue moves on every frame.
        if (!Apply(queue_.front())) break;
        queue_.pop_front();
    }
}

}  // namespace vexa
