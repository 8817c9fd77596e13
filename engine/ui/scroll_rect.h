#pragma once
// A view that moves its content by dragging, with inertia after release and either a hard stop or an
// elastic pull back at the content's ends. Positions are those of the content's rectangle inside the
// viewport (the content is expected to be a child of the viewport).
#include "engine/core/component.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_rect.h"

namespace vexa {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // empty: this element's own rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;        // seconds to settle back inside
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second
    Event<Vec2> onValueChanged;      // the normalised position

    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = Vec2(0.f); }
    // 0 at the left (bottom) end of the content, 1 at the right (top) end.
    Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vec2 v);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
    bool dragging() const { return dragging_; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void DumpState(nlohmann::json& out) const override;

private:
    RectTransform* viewRect() const;
    void UpdateBounds() const;
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 position);
    void SetNormalizedPosition(float value, int axis);
    float NormalizedPosition(int axis) const;
    void UpdatePrevData();

    Vec2 velocity_{0, 0};
    bool dragging_ = false;
    Vec2 pointerStartLocalCursor_{0, 0};
    Vec2 contentStartPosition_{0, 0};
    mutable Rect viewBounds_, contentBounds_;
    Rect prevViewBounds_, prevContentBounds_;
    Vec2 prevPosition_{0, 0};
};

}  // namespace vexa
