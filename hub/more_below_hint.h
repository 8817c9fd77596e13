#pragma once
// A bobbing "more below" arrow at the foot of a vertical scroll view: shown while some of the
// content is still out of sight under the view, gone once the child has scrolled to the end.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace pombo {

class MoreBelowHint : public vexa::Component {
public:
    vexa::Ref<vexa::ScrollRect> scroll;
    vexa::Ref<vexa::GameObject> hint;  // a child of this object, moved up and down

    static constexpr float kBobPixels = 14.f;
    static constexpr float kBobSpeed = 4.f;       // radians per second
    static constexpr float kEndTolerance = 0.02f;  // of the scroll range: "at the end" from here

    // Content taller than the view and not scrolled down to its end.
    static bool MoreBelow(float contentHeight, float viewHeight, float verticalNormalizedPosition);

    void Start() override;
    void Update() override;

private:
    float baseY_ = 0;
};

}  // namespace pombo
