#pragma once
// A colour pot: which of the pipette's colours it holds. The pot's object is tagged "Respawn".
#include "engine/core/component.h"

namespace pombo {

class LL_Color : public vexa::Component {
public:
    int color = 0;  // 0..3

    static constexpr const char* kPotTag = "Respawn";
};

}  // namespace pombo
