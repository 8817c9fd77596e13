#pragma once
// The toy bear: a walker that keeps its own look when defeated.
#include "reziziv/enemies/tl_walking_enemy.h"

namespace pombo {

class TL_Bear : public TL_WalkingEnemy {
public:
    float actualTime = 0;

    TL_Bear() {
        disappearTime = 2.5f;
        minDistanceToStop = 4.f;
    }
};

}  // namespace pombo
