#pragma once
// Follows the first two fingers on the screen for the two-finger gestures: which fingers, where they
// are now and where they were the frame before, while both stay down.
#include "engine/math/math.h"

namespace vexa {

class Input;

class TwoFingerTracker {
public:
    struct Frame {
        Vec2 a{0, 0}, b{0, 0};              // now
        Vec2 previousA{0, 0}, previousB{0, 0};
        bool began = false;                 // the pair formed this frame (no previous positions)
    };

    // Reads this frame's touches; false while fewer than two tracked fingers are down. Fingers that
    // land on a screen element are passed over when `skipFingersOverUi`.
    bool Read(const Input& input, Frame& out, bool skipFingersOverUi);
    bool active() const { return first_ >= 0 && second_ >= 0; }
    void Reset();

private:
    int first_ = -1, second_ = -1;
    Vec2 lastA_{0, 0}, lastB_{0, 0};
};

}  // namespace vexa
