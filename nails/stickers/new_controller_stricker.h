#pragma once
// Moves, turns and scales a placed sticker being edited: one finger moves it by the finger's way since
// touch-down; two fingers turn it (the turn of the line between them × rotationSpeed) or scale it (the
// change of their distance × scalingSpeed, without bounds), as the mode button says. A sticker that is
// not being edited stays where it is, so a finger on the hand moves only the sticker the child chose.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/render/sprite.h"
#include "engine/ui/event_interfaces.h"

namespace vexa {
class Image;
}

namespace pombo::nails {

class NewControllerStricker : public vexa::Component, public vexa::IDragHandler {
public:
    vexa::Vec2 touchStartPosition{0, 0};
    vexa::Vec3 objectStartPosition{0, 0, 0};
    float rotationSpeed = 5.f;    // degrees of sticker turn per degree the fingers turn
    float scalingSpeed = 0.01f;   // scale per pixel of change in the fingers' distance
    bool isScaling = false;       // two-finger mode: scale, or turn
    vexa::SpritePtr myRotButton;
    vexa::SpritePtr myScaleButton;
    vexa::Ref<vexa::Image> myImageRefButton;

    void Awake() override;
    void Update() override;
    // Switches the two-finger mode between turn and scale.
    void ChangeStatusObject();

    // Taking the drag keeps a drag on the sticker from counting as a tap on it.
    void OnDrag(vexa::PointerEventData&) override {}
    void DumpState(nlohmann::json& out) const override;

    // The turn between two finger lines, in degrees within (-180, 180].
    static float TurnBetween(vexa::Vec2 before, vexa::Vec2 now);

private:
    bool BeingEdited() const;
    void OneFinger();
    void TwoFingers();
    bool tracking_ = false;  // a single finger's touch-down was seen
};

}  // namespace pombo::nails
