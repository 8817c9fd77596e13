#pragma once
// Marks an object the VR viewer's gaze can pick a weapon with.
#include "engine/core/component.h"

namespace pombo {

class TL_WeapGrab : public vexa::Component {
public:
    int weapIndex = 0;
};

}  // namespace pombo
