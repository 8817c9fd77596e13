#pragma once
// The renderer has no masks, so a column of liquid behind a window is drawn by sizing its own
// rectangle to the part that shows: the span between a low and a high edge (each fixed, or following
// another object's local y), cut to a fixed range and, when given, to a window object whose local
// position and scale frame a rectangle of `windowSize`. Works in the parent's space; the object
// carries a sprite renderer with a 1 x 1 picture.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace vexa {
class SpriteRenderer;
class Transform;
}  // namespace vexa

namespace pombo {

struct ColumnEdge {
    vexa::Ref<vexa::Transform> follow;  // none: `offset` is the edge
    float offset = 0;
    float Value() const;
};

class ClippedColumn : public vexa::Component {
public:
    ColumnEdge low;
    ColumnEdge high;
    float minY = -1e6f;
    float maxY = 1e6f;
    float width = 1.f;
    float x = 0.f;
    vexa::Ref<vexa::Transform> window;
    vexa::Vec2 windowSize{1, 1};

    void Start() override { Refresh(); }
    void LateUpdate() override { Refresh(); }
    // The shown span after the cuts; empty when bottom >= top.
    void Span(float& bottom, float& top, float& shownWidth) const;
    void Refresh();
};

}  // namespace pombo
