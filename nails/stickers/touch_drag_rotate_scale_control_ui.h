#pragma once
// Moves, turns and scales a screen element by touch, every frame while enabled: a long press over an
// interface element starts a drag (the element follows the finger, shrunk a little while held), a
// one-finger swipe turns it, two fingers scale it within open bounds. The settings come from the scene.
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/input.h"

namespace pombo::nails {

class Touch_drag_rotate_scale_control_ui : public vexa::Component {
public:
    static constexpr float kDragShrink = 0.9f;
    static constexpr float kDropGrow = 1.112f;
    static constexpr float kSwipeThreshold = 5.f;  // pixels a frame before a swipe turns

    bool is_dragable = false;
    float long_touch_drag_time = 0.f;  // seconds the finger rests before a drag starts
    bool is_dragging = false;
    bool is_long_touch_timing = false;
    int64_t start_time_stamp = 0;      // milliseconds, the system tick count at the press
    bool is_rotation = false;
    float rotation_speed = 0.f;        // degrees per pixel of swipe
    bool is_scale = false;
    float scale_speed = 0.f;           // scale per pixel of change in the fingers' distance
    float max_scale = 0.f;
    float min_scale = 0.f;
    vexa::Touch oldTouch1;
    vexa::Touch oldTouch2;

    void Update() override;
    void DumpState(nlohmann::json& out) const override;

    // The system tick count in milliseconds (the engine's real clock).
    static int64_t TickCount();

private:
    void ClearDrag();
    void OneFinger(const vexa::Touch& t);
    void Swipe(const vexa::Touch& t);
    void Pinch();
};

}  // namespace pombo::nails
