/*
 * Drives the icon from one phase, actualTime, which swings between 0 and 1 while powerReady is
 * set. PowerReady starts the swing and PowerHasUsed ends it, storing the finished hint in Prefs,
 * where Start reads it back.
 */
#include "reziziv/powers/tl_super_power.h"

#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "reziziv/common/shooter_names.h"

namespace pombo {

using namespace vexa;
namespace keys = reziziv::keys;

void TL_SuperPower::Start() {
    if (icon) initialY = icon->localPosition().y;
    minY = initialY - distance;
    maxY = initialY + distance;
    finishBoliTuto = Prefs::GetInt(keys::kBoliTut) == 1;
    finishTimeTuto = Prefs::GetInt(keys::kTimeTut) == 1;
}

void TL_SuperPower::PowerReady() {
    powerReady = true;
    if (wantTuto && ((boliTuto && !finishBoliTuto) || (timeTuto && !finishTimeTuto)) && tutoGO) tutoGO->SetActive(true);
}

void TL_SuperPower::Update() {
    if (!powerReady || !icon) return;
    // Phase 0.5 is the rest height: minY + 20 * 0.5 equals initialY with the default distance of
    // 10.
    actualTime += speed * Time::deltaTime() * static_cast<float>(direction);
    const float t = Mathf::Clamp01(actualTime);
    Vec3 p = icon->localPosition();
    p.y = minY + (maxY - minY) * t;
    icon->SetLocalPosition(p);
    const float s = minScale + (maxScale - minScale) * t;
    icon->SetLocalScale(Vec3(s, s, 1));
    // The direction follows from which end was passed, not from a flip, so a phase still beyond 1
    // after a long frame keeps heading back.
    if (actualTime >= 1 || actualTime <= 0) direction = actualTime <= 0 ? 1 : -1;
}

void TL_SuperPower::PowerHasUsed() {
    powerReady = false;
    if (icon) {
        Vec3 p = icon->localPosition();
        p.y = initialY;
        icon->SetLocalPosition(p);
    }
    actualTime = 0.5f;
    if (!wantTuto) return;
    if (tutoGO) tutoGO->SetActive(false);
    wantTuto = false;
    if (boliTuto) Prefs::SetInt(keys::kBoliTut, 1);
    if (timeTuto) Prefs::SetInt(keys::kTimeTut, 1);
}

}  // namespace pombo
