#include "ui/animated/element_rotation_ac.h"

#include "ui/vexa_extensions.h"

namespace pombo {

void ElementRotationAC::ApplyValue(const vexa::Vec3& angles) {
    // Axis by axis: each call reads back the other two angles as the rotation now reports them.
    VexaExtensions::SetLocalRotationX(transform(), angles.x);
    VexaExtensions::SetLocalRotationY(transform(), angles.y);
    VexaExtensions::SetLocalRotationZ(transform(), angles.z);
}

}  // namespace pombo
