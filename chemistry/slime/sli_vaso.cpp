/*
 * Moves the glass along x every frame, in one of two modes chosen by endMovement. Both modes use
 * actualTime: as the time since the last turn while sliding, and as the growing blend factor while
 * gliding to the centre.
 */
#include "chemistry/slime/sli_vaso.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace pombo {

using vexa::Random;
using vexa::Time;

void Sli_Vaso::Start() { speed = Random::Range(minSpeed, maxSpeed); }

void Sli_Vaso::Update() {
    const float dt = Time::deltaTime();
    vexa::Transform& t = transform();
    vexa::Vec3 p = t.localPosition();
    if (endMovement) {
        actualTime += dt;
        // The blend works on the distance still left, and once actualTime reaches 1 the factor is
        // 1 and x lands exactly on 0.
        p.x = p.x + (0.f - p.x) * vexa::Mathf::Clamp01(actualTime);
        t.SetLocalPosition(p);
        return;
    }
    p.x += dt * speed * direction;
    t.SetLocalPosition(p);
    // The direction test keeps a glass that has overshot the end from turning again on its way
    // back.
    if ((p.x <= leftValue && direction < 0) || (p.x >= rightValue && direction > 0)) Turn();
    actualTime += dt;
    if (actualTime >= changeTime) Turn();
}

void Sli_Vaso::Turn() {
    direction = -direction;
    actualTime = 0.f;
    DrawNewValues();
}

void Sli_Vaso::DrawNewValues() {
    changeTime = Random::Range(minChangeTime, maxChangeTime);
    speed = Random::Range(minSpeed, maxSpeed);
}

}  // namespace pombo
