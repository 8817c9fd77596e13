#pragma once
// Moves, turns and scales a screen element by mouse, every frame while enabled: a press over an
// interface element drags it (it follows the pointer), a press elsewhere turns it by the pointer's
// movement, and the scroll wheel scales it by 2 % a notch within open bounds. Settings from the scene.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"

namespace pombo::nails {

class Mouse_drag_rotate_scale_control_ui : public vexa::Component {
public:
    static constexpr float kWheelShrink = 0.98f;
    static constexpr float kWheelGrow = 1.02f;
    static constexpr float kTurnThreshold = 5.f;  // pixels before the pointer's movement turns

    bool is_dragable = false;
    bool is_dragging = false;
    bool is_rotation = false;
    float rotation_speed = 0.f;  // degrees per pixel
    float max_scale = 0.f;
    float min_scale = 0.f;
    bool is_mouse_down = false;
    float mouse_position_x = 0.f;  // the pointer as remembered on the previous frame
    float mouse_position_y = 0.f;

    void Update() override;
    void DumpState(nlohmann::json& out) const override;

private:
    void Press();
    void Held();
    void Wheel();
};

}  // namespace pombo::nails
