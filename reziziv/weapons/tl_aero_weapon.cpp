/*
 * Switches two particle emitters on and off through their emission rates alone, while both keep
 * playing. The rate on particleMain doubles as the state: Shoot starts a spray only at zero,
 * Released ends one only above zero. Without particleMain neither does more than set the trigger
 * fields.
 */
#include "reziziv/weapons/tl_aero_weapon.h"

#include "engine/core/time.h"

namespace pombo {

using namespace vexa;

void TL_AeroWeapon::Start() {
    if (!audioS) audioS = Ref<AudioSource>(GetComponent<AudioSource>());
    // Read before SetRates(0, 0), which overwrites these same fields.
    if (particleMain) mainEmission = particleMain->emission.rateOverTime;
    if (particle) normalEmission = particle->emission.rateOverTime;
    SetRates(0, 0);
    if (particleMain) particleMain->Play(false);
    if (particle) particle->Play(false);
}

void TL_AeroWeapon::SetRates(float main, float normal) {
    if (particleMain) particleMain->emission.rateOverTime = main;
    if (particle) particle->emission.rateOverTime = normal;
}

void TL_AeroWeapon::Update() {
    actualTime += Time::deltaTime();
    const float p = kTriggerPull * Mathf::Clamp01(actualTime);
    // After a release the angle runs from -30 through -15 at 0.5 s to 0 at 1 s.
    if (trigger) trigger->SetLocalEulerAngles(Vec3(0, 0, pressed ? -p : p - kTriggerPull));
}

void TL_AeroWeapon::Shoot() {
    pressed = true;
    if (!particleMain || particleMain->emission.rateOverTime != 0) return;
    SetRates(mainEmission, normalEmission);
    ++shots_;
    if (audioS) audioS->Play();
}

void TL_AeroWeapon::Released() {
    actualTime = 0;
    pressed = false;
    if (!particleMain || particleMain->emission.rateOverTime <= 0) return;
    SetRates(0, 0);
    if (audioS) audioS->Stop();
}

}  // namespace pombo
