#pragma once
// Keeps its object under the pointer: while the first finger moves or the mouse button is held, the
// object goes to where the main camera's ray through the pointer meets the plane through the object
// that faces the camera.
#include "engine/core/component.h"

namespace pombo::nails {

class swipe : public vexa::Component {
public:
    void Update() override;
};

}  // namespace pombo::nails
