/*
 * Stores the route of a multi-leg move and, when asked, takes the current world position as its
 * origin on activation.
 */
#include "ui/animated/element_move_multiple_ac.h"

namespace pombo {

void ElementMoveMultipleAC::SetStartAndEndPositions(vexa::Vec3 start, std::vector<vexa::Vec3> destinations) {
    originPosition = start;
    destinyPositions = std::move(destinations);
}

void ElementMoveMultipleAC::PrepareOnEnable() {
    if (setOriginPositionOnEnable) originPosition = transform().position();
}

}  // namespace pombo
