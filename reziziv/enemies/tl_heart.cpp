/*
 * Spins and lifts the object at growing speeds until the timer set in Start destroys it.
 */
#include "reziziv/enemies/tl_heart.h"

#include "engine/core/time.h"

namespace pombo {

using namespace vexa;

void TL_Heart::Start() { vexa::Destroy(&gameObject(), desappearTime); }

void TL_Heart::Update() {
    if (!activateAnim) return;
    const float dt = Time::deltaTime();
    // After one second the spin has grown from 300 to 600 and the rise from 1 to 4.
    speed += increaseAmount * dt;
    speed2 += 3.f * dt;
    transform().Rotate(Vec3(0, speed * dt, 0));
    transform().Translate(Vec3s::up * (speed2 * dt));
}

}  // namespace pombo
