#pragma once
// One colour tablet: falls, can be grabbed and dragged by a finger, and tells the volcano when it
// drops into the mouth (a trigger tagged "Finish") or is pulled back out.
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

class Vol_Pastilla : public vexa::Component, public vexa::ContactListener2D {
public:
    vexa::Vec3 pos{0, 0, 0};  // the finger's world position
    bool mouseDown = false;
    int tabletIntcolor = 0;  // the tablet's kind, 0..2
    vexa::PhysicsMaterial2DPtr physicsMat;
    vexa::Ref<vexa::PolygonCollider2D> polyCol;
    vexa::Ref<vexa::Rigidbody2D> rb;
    bool insideCollider = false;

    // The volcano takes this many tablets; the touch rule applies it directly.
    static constexpr int kTabletLimit = 4;
    // How hard the body is pulled towards the finger (per unit of distance, per second).
    static constexpr float kFollowGain = 5.f;
    static constexpr const char* kMouthTag = "Finish";

    void Awake() override;
    void FixedUpdate() override;

    void FingerDown();
    void DragTouch();
    void TouchUp();

    void OnTriggerEnter2D(vexa::Collider2D& other) override;
    void OnTriggerExit2D(vexa::Collider2D& other) override;

private:
    void ReadFinger();
    vexa::Ref<vexa::TouchGesture> gesture_;
};

}  // namespace pombo
