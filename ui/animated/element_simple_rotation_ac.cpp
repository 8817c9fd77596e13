/*
 * Writes the blended angle to the local axis picked by angleToRotate, which is read on each call,
 * so a new axis takes effect with the next value.
 */
#include "ui/animated/element_simple_rotation_ac.h"

#include "ui/vexa_extensions.h"

namespace pombo {

void ElementSimpleRotationAC::ApplyValue(const float& angle) {
    switch (angleToRotate) {
        case ERotateAngle::Z_AXIS: VexaExtensions::SetLocalRotationZ(transform(), angle); break;
        case ERotateAngle::Y_AXIS: VexaExtensions::SetLocalRotationY(transform(), angle); break;
        case ERotateAngle::X_AXIS: VexaExtensions::SetLocalRotationX(transform(), angle); break;
    }
}

}  // namespace pombo
