#pragma once
// Turns an object through one local angle in degrees, on one axis.
#include "ui/animated/turning_ac.h"

namespace pombo {

enum class ERotateAngle { Z_AXIS = 0, Y_AXIS = 1, X_AXIS = 2 };

class ElementSimpleRotationAC : public TurningAC<float> {
public:
    ElementSimpleRotationAC() : TurningAC(0.f, 0.f) {}

    ERotateAngle angleToRotate = ERotateAngle::Z_AXIS;

protected:
    void ApplyValue(const float& angle) override;
};

}  // namespace pombo
