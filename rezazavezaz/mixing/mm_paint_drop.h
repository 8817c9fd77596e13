#pragma once
// One drop of paint. It falls under 2D physics; when its trigger enters the tube's "Finish" collider
// it hands itself to the mix and goes.
#include "engine/core/component.h"
#include "engine/physics2d/contact_listener2d.h"

namespace pombo {

class MM_PaintDrop : public vexa::Component, public vexa::ContactListener2D {
public:
    static constexpr const char* kTubeTag = "Finish";

    void OnTriggerEnter2D(vexa::Collider2D& other) override;

private:
    bool landed_ = false;  // two tube shapes in one step still count one drop
};

}  // namespace pombo
