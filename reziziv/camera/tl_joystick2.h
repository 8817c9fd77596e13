#pragma once
// The drag area: each drag step turns the view by the squared drag in viewport units (right turns
// right, up tilts up), clamped so a fling cannot spin the room.
#include "engine/core/game_object.h"
#include "engine/ui/event_interfaces.h"

namespace pombo {

class TL_CameraMovement;

class TL_Joystick2 : public vexa::Component,
                     public vexa::IPointerDownHandler,
                     public vexa::IDragHandler,
                     public vexa::IPointerUpHandler {
public:
    static constexpr float kMaxYaw = 1500.f;
    static constexpr float kMaxPitch = 400.f;

    vexa::Vec3 inputVector{0, 0, 0};
    vexa::Ref<TL_CameraMovement> cameraMovementScript;
    vexa::Vec2 screenSize{0, 0};
    vexa::Vec2 touchActualPos{0, 0};
    vexa::Vec2 touchPastPos{0, 0};
    vexa::Vec2 posDiference{0, 0};
    int moveMagnitudeX = 400000;
    int moveMagnitudeY = 225000;

    // The turn rates (yaw, pitch) for a drag of `delta` viewport units.
    static vexa::Vec2 TurnFor(vexa::Vec2 delta, int magnitudeX, int magnitudeY);

    void Start() override;
    void OnPointerDown(vexa::PointerEventData& eventData) override;
    void OnDrag(vexa::PointerEventData& eventData) override;
    void OnPointerUp(vexa::PointerEventData& eventData) override;

private:
    static vexa::Vec2 ViewportOf(vexa::Vec2 screen);
};

}  // namespace pombo
