/*
 * Applies local scales, either from the running blend or at once through the two setters.
 */
#include "ui/animated/element_scale_ac.h"

namespace pombo {

void ElementScaleAC::SetStartingScale() { ApplyValue(startScale); }
void ElementScaleAC::SetEndingScale() { ApplyValue(targetScale); }

void ElementScaleAC::ApplyValue(const vexa::Vec3& scale) { transform().SetLocalScale(scale); }

ElementScaleAC::AtStop ElementScaleAC::AtStopPlacement() const {
    // The start wins when both stop flags are on.
    if (setStartingScaleAtStop) return AtStop::Start;
    return setTargetScaleAtStop ? AtStop::Destination : AtStop::Nothing;
}

}  // namespace pombo
