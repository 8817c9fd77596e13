#pragma once
// The paint in the mixing tube: the three paints averaged by how many drops came from each bottle.
#include "engine/math/color.h"

namespace pombo {

struct PaintMix {
    // (yellow × y + blue × b + red × r) / released per channel, in floats; alpha 1. White while nothing
    // has been released, so a stray landing can never divide by zero.
    static vexa::Color Average(const vexa::Color& yellow, const vexa::Color& blue, const vexa::Color& red,
                               int yellowCount, int blueCount, int redCount, int released);
};

}  // namespace pombo
