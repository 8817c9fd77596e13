#pragma once
// The input model: the window or the headless driver feed raw events; components only read the
// state of the current frame. Raw events are applied at the start of a frame; an event that would
// collide with one already applied this frame (a finger lifted in the frame it went down) waits for
// the next frame, so even the fastest tap is seen as down and then up.
#include <array>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/gyroscope.h"
#include "engine/math/math.h"

namespace vexa {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0, 0};       // screen pixels, origin bottom-left
    Vec2 deltaPosition{0, 0};  // movement this frame
    int tapCount = 1;
};

enum class Key {
    None, Space, Escape, Return, Backspace, Tab, Left, Right, Up, Down,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    LeftShift, LeftControl, LeftAlt, F1, F2, Count
};
// Lower-case names ("space", "c", "escape", "left", "0"); None for an unknown name.
Key KeyFromName(std::string_view name);
const char* KeyName(Key key);

class Input {
public:
    // ---- feeding (window, driver, tests) ----
    void FeedTouchDown(int fingerId, Vec2 pos);
    void FeedTouchMove(int fingerId, Vec2 pos);
    void FeedTouchUp(int fingerId);
    void FeedKey(Key key, bool down);
    void FeedScroll(Vec2 delta);
    void SetAcceleration(Vec3 a) { acceleration_ = a; }
    void AppendText(std::string_view utf8) { typed_ += utf8; }

    // Applies queued events; called once at the start of every frame.
    void BeginFrame();
    bool HasQueuedEvents() const { return !queue_.empty(); }

    // ---- reading (components) ----
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_; }
    // The first finger doubles as mouse button 0.
    bool GetMouseButtonDown(int button) const { return button == 0 && mouseDown_; }
    bool GetMouseButton(int button) const { return button == 0 && mouseHeld_; }
    bool GetMouseButtonUp(int button) const { return button == 0 && mouseUp_; }
    Vec2 mousePosition() const { return mousePos_; }
    bool GetKeyDown(Key k) const { return keys_[idx(k)].down; }
    bool GetKey(Key k) const { return keys_[idx(k)].held; }
    bool GetKeyUp(Key k) const { return keys_[idx(k)].up; }
    bool anyKeyDown() const;
    Vec2 mouseScrollDelta() const { return scroll_; }
    Vec3 acceleration() const { return acceleration_; }
    Gyroscope& gyro() { return gyro_; }
    const Gyroscope& gyro() const { return gyro_; }
    // Text typed since the last frame (the on-screen keyboard reads it).
    const std::string& typedText() const { return frameText_; }

private:
    struct KeyState { bool down = false, held = false, up = false; };
    struct Event {
        enum Kind { TouchDown, TouchMove, TouchUp, KeyChange, Scroll } kind;
        int id = 0;
        Vec2 pos{0, 0};
        Key key = Key::None;
        bool down = false;
    };
    static size_t idx(Key k) { return static_cast<size_t>(k); }
    Touch* FindTouch(int id);
    bool Apply(const Event& e);  // false when it has to wait for the next frame

    std::deque<Event> queue_;
    std::vector<Touch> touches_;
    std::vector<int> touchedThisFrame_;
    std::array<KeyState, static_cast<size_t>(Key::Count)> keys_{};
    std::vector<Key> keysChangedThisFrame_;
    bool mouseDown_ = false, mouseHeld_ = false, mouseUp_ = false;
    Vec2 mousePos_{0, 0};
    Vec2 scroll_{0, 0}, pendingScroll_{0, 0};
    Vec3 acceleration_{0, 0, -1};
    Gyroscope gyro_;
    std::string typed_, frameText_;
};

}  // namespace vexa
