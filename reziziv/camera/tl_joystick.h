#pragma once
// The on-screen stick: a press or drag on its base sets a vector of length at most 1 (x sideways,
// z up the screen), moves the knob there and hands it to the camera rig; a release centres both.
#include "engine/core/game_object.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/image.h"

namespace pombo {

class TL_CameraMovement;

class TL_Joystick : public vexa::Component,
                    public vexa::IPointerDownHandler,
                    public vexa::IDragHandler,
                    public vexa::IPointerUpHandler {
public:
    vexa::Ref<vexa::Image> bgImg;
    vexa::Ref<vexa::Image> joystickImg;
    vexa::Vec3 inputVector{0, 0, 0};
    vexa::Ref<TL_CameraMovement> cameraMovementScript;

    void OnPointerDown(vexa::PointerEventData& eventData) override { OnDrag(eventData); }
    void OnDrag(vexa::PointerEventData& eventData) override;
    void OnPointerUp(vexa::PointerEventData& eventData) override;

    // The stick for a pointer at `local` (the base's local point) over a base of `size`.
    static vexa::Vec3 StickVector(vexa::Vec2 local, vexa::Vec2 size);

private:
    void Apply();
};

}  // namespace pombo
