#pragma once
// The tweezers follow the finger that holds them and pick up the fill tube they touch while held,
// or that their tips already rest on when a finger takes them.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/physics2d/contact_listener2d.h"

namespace pombo {

class MM_NoobTutorial;
class MM_FillTube;

class MM_Tweezer : public vexa::Component, public vexa::ContactListener2D {
public:
    static constexpr const char* kGrabTag = "MM_FillTubeGrab";

    vexa::Vec3 pos{0, 0, 0};
    bool mouseDown = false;
    bool canMove = true;
    vexa::Ref<MM_NoobTutorial> tutorial;
    vexa::Ref<MM_FillTube> fillTubeScript;

    // The gesture calls these by name.
    void Awake() override;
    void FingerDown();
    void DragTouch();
    void TouchUp();

    void OnTriggerEnter2D(vexa::Collider2D& other) override;
    void OnTriggerExit2D(vexa::Collider2D& other) override;
    void DumpState(nlohmann::json& out) const override;

private:
    // Moves the tweezers to the primary finger, keeping their own z.
    void FollowPrimaryFinger();
    void RepeatFromFirstTouchIfMoving();
    void PickUpTube();

    int tubeContacts_ = 0;  // our colliders overlapping the tube's
};

}  // namespace pombo
