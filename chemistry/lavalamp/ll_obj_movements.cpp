/*
 * Moves the object along x over animTime seconds. Each start method resets the shared clock and
 * clears the other slide's flag, so one slide runs at a time. Update stores Slide's result back in
 * the flag, which ends the slide on arrival.
 */
#include "chemistry/lavalamp/ll_obj_movements.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/math.h"

namespace pombo {

void LL_ObjMovements::StartFirstSlide() {
    gameObject().SetActive(true);
    actualTime = 0;
    start2 = false;
    start1 = true;
}

void LL_ObjMovements::StartSecondSlide() {
    gameObject().SetActive(true);
    secondFromX_ = transform().position().x;
    actualTime = 0;
    start1 = false;
    start2 = true;
}

bool LL_ObjMovements::Slide(float from, float target) {
    actualTime += vexa::Time::deltaTime();
    vexa::Vec3 p = transform().position();
    // An animTime of 0 arrives here at once, before the division below.
    if (actualTime >= animTime) {
        transform().SetPosition({target, p.y, p.z});
        actualTime = 0;
        return false;
    }
    transform().SetPosition({vexa::Mathf::Lerp(from, target, actualTime / animTime), p.y, p.z});
    return true;
}

void LL_ObjMovements::Update() {
    if (start1) start1 = Slide(initialX, target1);
    else if (start2) start2 = Slide(secondFromX_, target2);
}

}  // namespace pombo
