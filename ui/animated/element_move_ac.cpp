/*
 * Reads and writes the object's position in the space chosen by setPositionOnLocal, and prepares
 * the route on activation.
 */
#include "ui/animated/element_move_ac.h"

namespace pombo {

void ElementMoveAC::SetStartAndEndPositions(vexa::Vec3 start, vexa::Vec3 destiny) {
    originPosition = start;
    destinyPosition = destiny;
}

vexa::Vec3 ElementMoveAC::CurrentPosition() const {
    return setPositionOnLocal ? transform().localPosition() : transform().position();
}

void ElementMoveAC::ApplyValue(const vexa::Vec3& position) {
    if (setPositionOnLocal) transform().SetLocalPosition(position);
    else transform().SetPosition(position);
}

void ElementMoveAC::OnForwardEnd() {
    if (onAnimationComplete) onAnimationComplete();
}

void ElementMoveAC::PrepareOnEnable() {
    if (setOriginPositionOnEnable) originPosition = CurrentPosition();
    // Follows the capture above so that the offset uses the fresh origin: origin (5, 0, 0) turns
    // destiny (1, 0, 0) into (6, 0, 0).
    if (setDestinyPositionAsOriginPositionOffset) destinyPosition += originPosition;
}

}  // namespace pombo
