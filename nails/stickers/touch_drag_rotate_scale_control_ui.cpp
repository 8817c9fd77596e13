/*
 * Turns raw touches into dragging, turning and scaling of its own transform. Update picks the path
 * by finger count: none clears the drag state, one goes through OneFinger and then Swipe, and more
 * go to Pinch. The flags is_dragging and is_long_touch_timing are shared by these paths, so that a
 * drag blocks turning, and a turn or a pinch cancels a press being timed.
 */
#include "nails/stickers/touch_drag_rotate_scale_control_ui.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/event_system.h"

namespace pombo::nails {

namespace {
const vexa::Input& In() { return vexa::Engine::current().input(); }

bool OverInterface(int fingerId) {
    const vexa::EventSystem* events = vexa::EventSystem::Find();
    return events && events->IsPointerOverGameObject(fingerId);
}
}  // namespace

int64_t Touch_drag_rotate_scale_control_ui::TickCount() {
    return std::llround(vexa::Engine::current().timeSource().Now() * 1000.0);
}

void Touch_drag_rotate_scale_control_ui::ClearDrag() {
    is_dragging = false;
    is_long_touch_timing = false;
}

void Touch_drag_rotate_scale_control_ui::Update() {
    const int count = In().touchCount();
    if (count == 0) {
        ClearDrag();
    } else if (count == 1) {
        OneFinger(In().GetTouch(0));
        // Runs after OneFinger so that a drag begun this very frame already blocks the turn.
        Swipe(In().GetTouch(0));
    } else if (is_scale) {
        Pinch();
    }
}

void Touch_drag_rotate_scale_control_ui::OneFinger(const vexa::Touch& t) {
    if (!is_dragable) return;
    vexa::Transform& tr = transform();
    if (is_dragging) {
        if (t.phase == vexa::TouchPhase::Moved) tr.SetPosition({t.position.x, t.position.y, 0.f});
        if (t.phase == vexa::TouchPhase::Ended || t.phase == vexa::TouchPhase::Canceled) {
            ClearDrag();
            // Undoes the shrink from the drag's start: 0.9 * 1.112 is 1.0008, about the size
            // before.
            tr.SetLocalScale(tr.localScale() * kDropGrow);
        }
        return;
    }
    if (!OverInterface(t.fingerId)) return;
    // The stamp is taken once per press; later frames only compare against it.
    if (!is_long_touch_timing) {
        start_time_stamp = TickCount();
        is_long_touch_timing = true;
    }
    // A setting of 0.5 needs 500 ms; a setting of 0 starts the drag on the same frame.
    if (TickCount() - start_time_stamp >= static_cast<int64_t>(std::llround(long_touch_drag_time * 1000.0))) {
        is_dragging = true;
        tr.SetLocalScale(tr.localScale() * kDragShrink);
    }
}

void Touch_drag_rotate_scale_control_ui::Swipe(const vexa::Touch& t) {
    if (!is_rotation || t.phase != vexa::TouchPhase::Moved || is_dragging) return;
    const vexa::Vec2 d = t.deltaPosition;
    // Only the stronger axis counts, sign included: a move of (8, -3) at speed 0.5 turns by 4
    // degrees.
    const float part = std::fabs(d.x) > std::fabs(d.y) ? d.x : d.y;
    if (std::fabs(part) <= kSwipeThreshold) return;
    ClearDrag();
    transform().Rotate({0.f, 0.f, part * rotation_speed});
}

void Touch_drag_rotate_scale_control_ui::Pinch() {
    ClearDrag();
    const vexa::Touch& t1 = In().GetTouch(0);
    const vexa::Touch& t2 = In().GetTouch(1);
    // When the second finger has just landed there is no earlier distance to compare, so that
    // frame only stores the touches.
    if (t2.phase != vexa::TouchPhase::Began) {
        const float change = (glm::distance(t1.position, t2.position) - glm::distance(oldTouch1.position, oldTouch2.position)) * scale_speed;
        const vexa::Vec3 s = transform().localScale();
        const float x = s.x + change;
        // Growing from 200 to 220 pixels apart at speed 0.01 adds 0.2 to all three axes. The
        // bounds are tested on x alone, and a step that would reach or pass one is dropped whole,
        // not clamped.
        if (x > min_scale && x < max_scale) transform().SetLocalScale(s + vexa::Vec3(change));
    }
    // Stored even after a dropped step, so the next change is measured from here.
    oldTouch1 = t1;
    oldTouch2 = t2;
}

void Touch_drag_rotate_scale_control_ui::DumpState(nlohmann::json& out) const {
    out["is_dragging"] = is_dragging;
    out["is_long_touch_timing"] = is_long_touch_timing;
}

}  // namespace pombo::nails
