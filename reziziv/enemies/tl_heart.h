#pragma once
// The heart a defeated monster leaves: it spins faster and faster as it rises, and goes after 8 s.
#include "engine/core/game_object.h"

namespace pombo {

class TL_Heart : public vexa::Component {
public:
    float desappearTime = 8.f;
    bool activateAnim = true;
    float speed = 300.f;
    float speed2 = 1.f;
    float increaseAmount = 300.f;

    void Start() override;
    void Update() override;
};

}  // namespace pombo
