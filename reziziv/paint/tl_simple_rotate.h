#pragma once
// Spins its object about its own y axis, 200 degrees a second of scaled time.
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace pombo {

class TL_SimpleRotate : public vexa::Component {
public:
    static constexpr float kSpeed = 200.f;  // degrees a second

    void Update() override { transform().Rotate({0, kSpeed * vexa::Time::deltaTime(), 0}); }
};

}  // namespace pombo
