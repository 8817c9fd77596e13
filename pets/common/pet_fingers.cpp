/*
 * Turns touch positions into per-frame movements and a pinch change. Finger 1's fields serve both
 * modes, and zero stands for no previous value, so a gesture's first sample gives no movement
 * instead of a jump from the origin.
 */
#include "pets/common/pet_fingers.h"

namespace pombo {

namespace {
// last = current, current = now, and last = current when there was no previous point.
vexa::Vec2 Advance(vexa::Vec2& last, vexa::Vec2& actual, vexa::Vec2 now) {
    last = actual;
    actual = now;
    // After a reset, a point at (100, 50) becomes its own predecessor and gives zero. The next at
    // (103, 54) gives (3, 4).
    if (PetFingers::IsZero(last)) last = actual;
    return actual - last;
}
}  // namespace

vexa::Vec2 PetFingers::OneFinger(const vexa::Touch& touch) {
    finger1Diference = {0, 0};
    switch (touch.phase) {
        case vexa::TouchPhase::Began:
            lastFinger1Pos = actualFinger1Pos = {0, 0};
            break;
        case vexa::TouchPhase::Moved:
            finger1Diference = Advance(lastFinger1Pos, actualFinger1Pos, touch.position);
            break;
        case vexa::TouchPhase::Ended:
        case vexa::TouchPhase::Canceled:
            actualFinger1Pos = {0, 0};
            break;
        case vexa::TouchPhase::Stationary:
            break;
    }
    return finger1Diference;
}

void PetFingers::TwoFingers(const vexa::Touch& first, const vexa::Touch& second) {
    // Either finger landing resets both, so leftovers from a one-finger drag do not enter the
    // pinch. Distances of 200 and then 210 give 0 and then 10.
    if (first.phase == vexa::TouchPhase::Began || second.phase == vexa::TouchPhase::Began) {
        actualFinger1Pos = actualFinger2Pos = {0, 0};
        actualFingerDistance = lastFingerDistance = 0;
    }
    finger1Diference = Advance(lastFinger1Pos, actualFinger1Pos, first.position);
    finger2Diference = Advance(lastFinger2Pos, actualFinger2Pos, second.position);
    lastFingerDistance = actualFingerDistance;
    actualFingerDistance = glm::distance(actualFinger1Pos, actualFinger2Pos);
    if (IsZero(lastFingerDistance)) lastFingerDistance = actualFingerDistance;
    fingerDistance = actualFingerDistance - lastFingerDistance;
}

}  // namespace pombo
