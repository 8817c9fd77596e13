/*
 * Keeps a number within two limits, shows it through the anchors of a fill and a handle, and turns
 * pointer positions back into values. Dragging maps the pointer to a 0..1 fraction along the axis
 * and sets the value from it, while UpdateVisuals goes the other way, from value to fraction to
 * anchors. Both directions flip the fraction when the slider is reversed.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace vexa {

namespace {
// Anchors are fractions of the parent's rectangle, so a fill or handle without such a parent is
// left alone.
RectTransform* ParentRect(RectTransform* rt) { return rt ? dynamic_cast<RectTransform*>(rt->parent()) : nullptr; }
}  // namespace

float Slider::ClampValue(float v) const {
    // Limits given the wrong way round, such as 10 and 0, still clamp to 0..10.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    float c = Mathf::Clamp(v, lo, hi);
    return wholeNumbers ? std::round(c) : c;
}

// Clamped again on reading, because the limits may have changed since the value was stored.
float Slider::value() const { return ClampValue(value_); }

float Slider::normalizedValue() const {
    // Equal limits leave no range to divide by.
    if (Mathf::Approximately(minValue, maxValue)) return 0.f;
    return Mathf::InverseLerp(minValue, maxValue, value());
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(minValue, maxValue, v)); }

void Slider::Set(float v, bool sendCallback) {
    float next = ClampValue(v);
    if (value_ == next) return;
    // Value and visuals are both up to date before listeners run, so a listener that reads the
    // slider sees the new state.
    value_ = next;
    UpdateVisuals();
    if (sendCallback) onValueChanged.Invoke(next);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings the stored value inside the limits without calling listeners.
    value_ = ClampValue(value_);
    UpdateVisuals();
}

void Slider::Update() {
    Selectable::Update();
    UpdateVisuals();  // limits and rectangles may be changed from outside
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect.get(); fill && ParentRect(fill)) {
        Vec2 lo(0.f), hi(1.f);
        Image* fillImage = fill->gameObject().GetComponent<Image>();
        // A filled image shows the fraction by itself and keeps the full 0..1 anchors. Others are
        // stretched: at 0.25 the fill spans 0..0.25, or 0.75..1 when reversed.
        if (fillImage && fillImage->type == Image::Type::Filled) fillImage->SetFillAmount(n);
        else if (reversed()) lo[a] = 1.f - n;
        else hi[a] = n;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.get(); handle && ParentRect(handle)) {
        Vec2 lo(0.f), hi(1.f);
        // Equal anchors on the axis pin the handle to one point, while the other axis still
        // stretches across the parent.
        lo[a] = hi[a] = reversed() ? 1.f - n : n;
        handle->SetAnchors(lo, hi);
    }
}

// The handle's parent comes first because the handle's anchors are fractions of it, so pointer and
// handle share one range.
RectTransform* Slider::ClickRect() const {
    if (RectTransform* r = ParentRect(handleRect.get())) return r;
    if (RectTransform* r = ParentRect(fillRect.get())) return r;
    return dynamic_cast<RectTransform*>(&transform());
}

// Asked again on each drag event, so a slider disabled in mid-drag stops following.
bool Slider::MayDrag(const PointerEventData& e) const {
    return isActiveAndEnabled() && IsInteractable() && e.button == InputButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* area = ClickRect();
    if (!area) return;
    Rect r = area->rect();
    const int a = axis();
    if (r.size()[a] <= 0.f) return;
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, e.position, nullptr, local)) return;
    // Measures from the rectangle's lower corner instead of its pivot: in -100..100, a local 50
    // becomes 150 of 200, or 0.75.
    local -= r.position();
    float t = Mathf::Clamp01((local - offset_)[a] / r.size()[a]);
    SetNormalizedValue(reversed() ? 1.f - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (!MayDrag(e)) return;
    Selectable::OnPointerDown(e);
    // Clears the grip of an earlier press, which would otherwise shift a click on the track.
    offset_ = Vec2(0.f);
    RectTransform* handle = handleRect.get();
    Vec2 onHandle;
    if (handle && ParentRect(handle) && RectTransformUtility::RectangleContainsScreenPoint(*handle, e.position) &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, e.position, nullptr, onHandle)) {
        // UpdateDrag subtracts this distance from the handle's pivot, so the handle stays under
        // the pointer where it was gripped.
        offset_ = onHandle;  // grabbing the handle does not make it jump
    } else {
        UpdateDrag(e);
    }
}

void Slider::OnDrag(PointerEventData& e) {
    if (MayDrag(e)) UpdateDrag(e);
}

// Small movements count at once, without first having to pass the drag threshold.
void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::DumpState(nlohmann::json& out) const {
    Selectable::DumpState(out);
    out["value"] = value();
    out["normalizedValue"] = normalizedValue();
    out["minValue"] = minValue;
    out["maxValue"] = maxValue;
    if (wholeNumbers) out["wholeNumbers"] = true;
}

}  // namespace vexa
