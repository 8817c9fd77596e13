#pragma once
// Turns an object through three local Euler angles in degrees, each set on its own axis.
#include "engine/math/math.h"
#include "ui/animated/turning_ac.h"

namespace pombo {

class ElementRotationAC : public TurningAC<vexa::Vec3> {
public:
    ElementRotationAC() : TurningAC(vexa::Vec3(0, 0, 0), vexa::Vec3(1, 1, 1)) {}

protected:
    void ApplyValue(const vexa::Vec3& angles) override;
};

}  // namespace pombo
