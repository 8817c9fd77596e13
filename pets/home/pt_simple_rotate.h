#pragma once
// A slow decorative spin about the object's own vertical axis.
#include "engine/core/component.h"

namespace pombo {

class PT_SimpleRotate : public vexa::Component {
public:
    static constexpr float kDegreesPerSecond = 10.f;
    void Update() override;
};

}  // namespace pombo
