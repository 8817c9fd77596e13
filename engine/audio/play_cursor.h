#pragma once
// A play position moving through a clip, forwards or backwards. The source's clock (seconds) and the
// mixer (sample frames) move the same way so they agree on where a clip ends and how a loop wraps.
#include <cmath>

namespace vexa {

struct PlayCursor {
    // Moves `position` by `delta` within [0, length). A loop wraps around either end; otherwise running
    // past the end (forwards) or below 0 (backwards) ends the play: false, position left at 0.
    static bool Advance(double& position, double delta, double length, bool loop) {
        if (!(length > 0)) {
            position = 0;
            return false;
        }
        position += delta;
        if (position >= 0 && position < length) return true;
        if (!loop) {
            position = 0;
            return false;
        }
        position = std::fmod(position, length);
        if (position < 0) position += length;
        if (position >= length) position = 0;  // fmod of a tiny negative can round up to length
        return true;
    }
};

}  // namespace vexa
