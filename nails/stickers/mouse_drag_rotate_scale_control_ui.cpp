/*
 * Lets the pointer drag, turn and resize an element. Each frame runs the press check, then the
 * held movement, then the wheel. Two flags carry a press from frame to frame: one says the button
 * is down, the other that this press drags instead of turning. The wheel works regardless of
 * either.
 */
#include "nails/stickers/mouse_drag_rotate_scale_control_ui.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/event_system.h"

namespace pombo::nails {

namespace {
const vexa::Input& In() { return vexa::Engine::current().input(); }

bool OneFingerWentDown() {
    const vexa::Input& in = In();
    return in.touchCount() == 1 && in.GetTouch(0).phase == vexa::TouchPhase::Began;
}
}  // namespace

void Mouse_drag_rotate_scale_control_ui::Update() {
    // Goes first so that a new press stores its position before Held measures from it; the first
    // frame then turns nothing.
    Press();
    if (is_mouse_down) Held();
    Wheel();
}

void Mouse_drag_rotate_scale_control_ui::Press() {
    const vexa::Input& in = In();
    if (in.GetMouseButtonDown(0) || OneFingerWentDown()) {
        is_mouse_down = true;
        mouse_position_x = in.mousePosition().x;
        mouse_position_y = in.mousePosition().y;
        const vexa::EventSystem* events = vexa::EventSystem::Find();
        // Decided once, at the press. With no event system the press can still turn the element
        // but not drag it.
        if (events && events->IsPointerOverGameObject() && is_dragable && !is_dragging) is_dragging = true;
    } else if (in.GetMouseButtonUp(0)) {
        is_mouse_down = false;
        is_dragging = false;
    }
}

void Mouse_drag_rotate_scale_control_ui::Held() {
    const vexa::Vec2 pointer = In().mousePosition();
    if (is_dragging) {
        transform().SetPosition({pointer.x, pointer.y, 0.f});
        return;
    }
    if (!is_rotation) return;
    const float dx = pointer.x - mouse_position_x, dy = pointer.y - mouse_position_y;
    if (std::fabs(dx) > std::fabs(dy) && std::fabs(dx) > kTurnThreshold)
        transform().Rotate({0.f, 0.f, dx * rotation_speed});
    else if (std::fabs(dy) > kTurnThreshold)
        transform().Rotate({0.f, 0.f, dy * rotation_speed});
    // Stored even when nothing turned, so the threshold applies to one frame's movement: 4 pixels
    // a frame turn nothing, while 8 at a speed of 0.5 turn 4 degrees.
    mouse_position_x = pointer.x;
    mouse_position_y = pointer.y;
}

void Mouse_drag_rotate_scale_control_ui::Wheel() {
    const float wheel = In().mouseScrollDelta().y;
    const vexa::Vec3 s = transform().localScale();
    // The bound is tested before the step, so the last one can pass it: with a maximum of 2, 1.99
    // grows to about 2.03.
    if (wheel < 0.f && s.x > min_scale) transform().SetLocalScale(s * kWheelShrink);
    else if (wheel > 0.f && s.x < max_scale) transform().SetLocalScale(s * kWheelGrow);
}

void Mouse_drag_rotate_scale_control_ui::DumpState(nlohmann::json& out) const {
    out["is_dragging"] = is_dragging;
    out["is_mouse_down"] = is_mouse_down;
}

}  // namespace pombo::nails
