#pragma once
// A loose 2D-physics object that fell off the bottom of the screen comes back above the middle, at rest.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace vexa {
class Rigidbody2D;
}

namespace pombo {

class MM_FallenObjectLOL : public vexa::Component {
public:
    static constexpr float kFloorY = -8.f;
    static constexpr vexa::Vec2 kReturnPoint{0.f, 3.f};

    void Start() override;
    void Update() override;

private:
    vexa::Ref<vexa::Rigidbody2D> body_;
};

}  // namespace pombo
