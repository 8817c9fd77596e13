#include "engine/gesture/two_finger_tracker.h"

#include "engine/core/input.h"
#include "engine/gesture/ui_blocking.h"

namespace vexa {

namespace {
const Touch* Down(const Input& input, int fingerId) {
    for (const Touch& t : input.touches())
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    return nullptr;
}
}  // namespace

void TwoFingerTracker::Reset() { first_ = second_ = -1; }

bool TwoFingerTracker::Read(const Input& input, Frame& out, bool skipFingersOverUi) {
    // A lifted finger ends the pair; the one left may pair again with a new finger.
    if (first_ >= 0 && !Down(input, first_)) first_ = -1;
    if (second_ >= 0 && !Down(input, second_)) second_ = -1;
    if (first_ < 0 && second_ >= 0) std::swap(first_, second_);
    const bool wasActive = first_ >= 0 && second_ >= 0;
    if (!wasActive) {
        for (const Touch& t : input.touches()) {
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
            if (t.fingerId == first_) continue;
            // Only a finger landing now is checked against the screen elements; one already down stays ours.
            if (skipFingersOverUi && t.phase == TouchPhase::Began && IsFingerOverScreenElement(t.fingerId)) continue;
            if (first_ < 0) first_ = t.fingerId;
            else if (second_ < 0) second_ = t.fingerId;
        }
        if (second_ < 0) return false;
    }
    const Touch* a = Down(input, first_);
    const Touch* b = Down(input, second_);
    out.a = a->position;
    out.b = b->position;
    out.began = !wasActive;
    out.previousA = wasActive ? lastA_ : out.a;
    out.previousB = wasActive ? lastB_ : out.b;
    lastA_ = out.a;
    lastB_ = out.b;
    return true;
}

}  // namespace vexa
