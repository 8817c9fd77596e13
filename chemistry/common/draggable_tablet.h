#pragma once
// A tablet a finger can grab: while held, each physics step sets the body's velocity towards the
// finger (× kFollowGain) with the collider's physics material taken off; on release the body is
// dynamic again and the material goes back. Entering and leaving a trigger tagged "Finish" (the
// experiment's target) is reported to the subclass.
//
//   class LL_Pastilla : public DraggableTablet {
//       bool CanGrab() const override { return true; }        // the lava lamp takes any touch
//       void OnGrabbed() override { ... tablet sound ... }
//       void OnEnteredTarget() override { ... }  void OnLeftTarget() override { ... }
//   };
//
// The object needs a TouchGesture (it calls FingerDown, DragTouch and TouchUp by name), a Rigidbody2D
// and a PolygonCollider2D; rb and polyCol are taken from the object in Awake when not set. A subclass
// overriding Awake must call DraggableTablet::Awake().
#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/physics2d/contact_listener2d.h"
#include "engine/physics2d/physics_material2d.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "engine/physics2d/rigidbody2d.h"

namespace vexa {
class TouchGesture;
}

namespace pombo {

class DraggableTablet : public vexa::Component, public vexa::ContactListener2D {
public:
    vexa::Vec3 pos{0, 0, 0};  // the finger's world position
    bool mouseDown = false;   // being dragged
    int tabletIntcolor = 0;   // the tablet's kind
    vexa::PhysicsMaterial2DPtr physicsMat;
    vexa::Ref<vexa::PolygonCollider2D> polyCol;
    vexa::Ref<vexa::Rigidbody2D> rb;

    static constexpr float kFollowGain = 5.f;
    static constexpr const char* kTargetTag = "Finish";

    void Awake() override;
    void FixedUpdate() override;

    void FingerDown();
    void DragTouch();
    void TouchUp();

    void OnTriggerEnter2D(vexa::Collider2D& other) override;
    void OnTriggerExit2D(vexa::Collider2D& other) override;

protected:
    virtual bool CanGrab() const { return true; }
    virtual void OnGrabbed() {}
    virtual void OnEnteredTarget() {}
    virtual void OnLeftTarget() {}

private:
    void ReadFinger();
    vexa::Ref<vexa::TouchGesture> gesture_;
};

}  // namespace pombo
