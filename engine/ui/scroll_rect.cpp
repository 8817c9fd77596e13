/*
 * Scrolls a content rectangle inside a view and reports when anything moved. UpdateBounds measures
 * both rectangles in the view's local space, and CalculateOffset turns those bounds into the
 * correction that brings the content back to its ends. During a drag OnDrag places the content and
 * LateUpdate only derives a velocity from the movement; after release LateUpdate moves it by
 * spring or by inertia. The cached bounds are shared by all of this, so they are measured again
 * before use and after each move.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_json.h"

namespace vexa {

namespace {
// How far content dragged beyond its end actually moves: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.f) return 0.f;
    // Approaches viewSize but never reaches it, and keeps the sign of the pull. With a view of
    // 100, a pull of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
    return (1.f - 1.f / (std::fabs(overStretching) * 0.55f / viewSize + 1.f)) * viewSize * Mathf::Sign(overStretching);
}

// A critically damped spring towards `target` (the classic game-engine smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    const float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((target - current > 0.f) == (output > target)) {
        output = target;
        velocity = dt > 0.f ? (output - target) / dt : 0.f;
    }
    return output;
}

// Unscaled time keeps scrolling independent of the game's time scale. Without an engine the result
// is 0, which LateUpdate takes as no motion.
float FrameTime() {
    Engine* e = Engine::currentOrNull();
    return e ? e->time().unscaledDeltaTime : 0.f;
}
}  // namespace

// Null when there is no viewport and this object's transform is not a RectTransform, so callers
// must check.
RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return dynamic_cast<RectTransform*>(&transform());
}

// Const because the bounds are mutable caches, which lets the const position getters refresh them.
void ScrollRect::UpdateBounds() const {
    RectTransform* view = viewRect();
    RectTransform* c = content.get();
    if (!view || !c) {
        viewBounds_ = contentBounds_ = {};
        return;
    }
    viewBounds_ = view->rect();
    Mat4 toView = view->worldToLocalMatrix();
    Vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    // Taking all four corners through world space gives a box around the content even when it is
    // scaled or rotated relative to the view.
    for (const Vec3& corner : c->GetWorldCorners()) {
        Vec2 p(toView * Vec4(corner, 1.f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    Rect bounds = Rect::MinMax(lo, hi);
    // Content smaller than the view counts as view-sized, placed by its pivot.
    Vec2 pivot = c->pivot();
    // View 0..100, content 0..60, pivot 0: the excess is 40, the centre moves from 30 to 50, and
    // the bounds become 0..100. The edge on the pivot's side stays put, so small content rests
    // there.
    for (int a = 0; a < 2; ++a) {
        float excess = viewBounds_.size()[a] - bounds.size()[a];
        if (excess <= 0.f) continue;
        float center = bounds.center()[a] - excess * (pivot[a] - 0.5f);
        float size = viewBounds_.size()[a];
        if (a == 0) bounds = {center - size * 0.5f, bounds.y, size, bounds.height};
        else bounds = {bounds.x, center - size * 0.5f, bounds.width, size};
    }
    contentBounds_ = bounds;
}

// The move that closes any gap between the content, once shifted by `delta`, and the view's edges;
// zero when there is none. Since UpdateBounds makes the content at least view-sized, an axis
// cannot have a gap at both ends.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset(0.f);
    if (movementType == MovementType::Unrestricted) return offset;
    Vec2 lo = contentBounds_.min() + delta, hi = contentBounds_.max() + delta;
    if (horizontal) {
        // View 0..100 and content 20..220 leave a gap of 20 on the left, so minOffset is -20 and
        // the content must go back by 20. The 0.001 margin ignores rounding noise.
        float minOffset = viewBounds_.xMin() - lo.x, maxOffset = viewBounds_.xMax() - hi.x;
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical) {
        float minOffset = viewBounds_.yMin() - lo.y, maxOffset = viewBounds_.yMax() - hi.y;
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

// An axis that is switched off keeps its current coordinate, whatever the caller computed for it.
void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    Vec2 current = c->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position == current) return;
    c->SetAnchoredPosition(position);
    UpdateBounds();
}

float ScrollRect::NormalizedPosition(int a) const {
    UpdateBounds();
    const float contentSize = contentBounds_.size()[a], viewSize = viewBounds_.size()[a];
    // With nothing to scroll the division below would be by zero or a negative range, so the
    // answer is just one end or the other.
    if (contentSize <= viewSize || Mathf::Approximately(contentSize, viewSize))
        return viewBounds_.min()[a] > contentBounds_.min()[a] ? 1.f : 0.f;
    // View 0..100 and content -50..250: 50 hidden on the left out of 200 gives 0.25.
    return (viewBounds_.min()[a] - contentBounds_.min()[a]) / (contentSize - viewSize);
}

float ScrollRect::horizontalNormalizedPosition() const { return NormalizedPosition(0); }
float ScrollRect::verticalNormalizedPosition() const { return NormalizedPosition(1); }

void ScrollRect::SetNormalizedPosition(Vec2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

// The inverse of NormalizedPosition: for 0.25 with 200 hidden, the content's lower edge goes 50
// before the view's. The shift is measured in view space but added to the local position, which
// relies on the content being a child of the viewport. `value` is not clamped.
void ScrollRect::SetNormalizedPosition(float value, int a) {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    const float hidden = contentBounds_.size()[a] - viewBounds_.size()[a];
    const float wantedMin = viewBounds_.min()[a] - value * hidden;
    Vec3 local = c->localPosition();
    const float next = local[a] + wantedMin - contentBounds_.min()[a];
    if (std::fabs(local[a] - next) > 0.01f) {
        local[a] = next;
        c->SetLocalPosition(local);
        // A position set from outside ends any glide on this axis, which would otherwise carry the
        // content away from it.
        velocity_[a] = 0.f;
        UpdateBounds();
    }
}

void ScrollRect::UpdatePrevData() {
    prevPosition_ = content ? content->anchoredPosition() : Vec2(0.f);
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
}

// Takes the present layout as the baseline, so LateUpdate reports only changes made after
// enabling.
void ScrollRect::OnEnable() {
    UpdateBounds();
    UpdatePrevData();
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = Vec2(0.f);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    const float dt = FrameTime();
    Vec2 offset = CalculateOffset(Vec2(0.f));
    if (!dragging_ && dt > 0.f && (offset != Vec2(0.f) || velocity_ != Vec2(0.f))) {
        Vec2 position = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            // The spring runs only on an axis that is past its end, and is tested before inertia
            // so that the pull back also works with inertia off.
            if (movementType == MovementType::Elastic && offset[a] != 0.f) {
                float speed = velocity_[a];
                position[a] = SmoothDamp(position[a], position[a] + offset[a], speed, elasticity, dt);
                if (std::fabs(speed) < 1.f) speed = 0.f;
                velocity_[a] = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a
                // speed of 1000 falls to about 367 after half a second and 135 after one.
                velocity_[a] *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity_[a]) < 1.f) velocity_[a] = 0.f;
                position[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0.f;
            }
        }
        // Corrects the proposed position before it is applied, so clamped content is never placed
        // past its end.
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0.f) {
        Vec2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
        // Blends over several frames, 20% of the new speed at dt = 0.02, so one jerky frame does
        // not decide the throw and holding still before release lets the speed die away.
        velocity_ = glm::mix(velocity_, newVelocity, Mathf::Clamp01(dt * 10.f));
    }
    if (viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ || c->anchoredPosition() != prevPosition_) {
        // The snapshot must come before the event; content moved by a listener then counts as a
        // new change next frame.
        UpdatePrevData();
        onValueChanged.Invoke(normalizedPosition());  // may destroy this view: nothing after it
    }
}

// Pressing stops gliding content even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button == InputButton::Left) velocity_ = Vec2(0.f);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* view = viewRect();
    if (e.button != InputButton::Left || !isActiveAndEnabled() || !view || !content) return;
    UpdateBounds();
    pointerStartLocalCursor_ = Vec2(0.f);
    // The cursor is kept in the view's space, which stays still while the content moves under it.
    RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, e.position, nullptr, pointerStartLocalCursor_);
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* view = viewRect();
    if (!dragging_ || e.button != InputButton::Left || !isActiveAndEnabled() || !view || !content) return;
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, e.position, nullptr, local)) return;
    UpdateBounds();
    // Worked out from the drag's start rather than from the last frame, so resistance at the ends
    // does not build up into a drift between pointer and content.
    Vec2 position = contentStartPosition_ + (local - pointerStartLocalCursor_);
    Vec2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    // Adding the offset has put the content exactly at its end; elastic views then give back the
    // damped part of the pull. Pulled 100 past the end of a 100-wide view, it shows about 35.5
    // past it.
    if (movementType == MovementType::Elastic) {
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0.f) position[a] -= RubberDelta(offset[a], viewBounds_.size()[a]);
    }
    SetContentAnchoredPosition(position);
}

// velocity_ is kept, and LateUpdate carries on from it.
void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button == InputButton::Left) dragging_ = false;
}

void ScrollRect::DumpState(nlohmann::json& out) const {
    out["normalizedPosition"] = ui_json::Vec(normalizedPosition());
    out["velocity"] = ui_json::Vec(velocity_);
    out["horizontal"] = horizontal;
    out["vertical"] = vertical;
}

}  // namespace vexa
