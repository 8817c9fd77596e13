#pragma once
// The airbrush: sprays its two paint jets while the trigger is held and stops on release; its trigger
// part is pulled in at once and eases back over a second.
#include "engine/audio/audio_source.h"
#include "engine/particles/particle_system.h"
#include "reziziv/weapons/tl_weapon.h"

namespace pombo {

class TL_AeroWeapon : public TL_Weapon {
public:
    static constexpr float kTriggerPull = 30.f;

    vexa::Ref<vexa::ParticleSystem> particleMain;
    vexa::Ref<vexa::ParticleSystem> particle;
    float mainEmission = 0;
    float normalEmission = 0;
    vexa::Ref<vexa::Transform> trigger;
    float actualTime = 0;
    bool pressed = false;
    vexa::Ref<vexa::AudioSource> audioS;

    void Start() override;
    void Shoot() override;
    void VRShoot() override { Shoot(); }
    void Released() override;
    void Update() override;

    bool spraying() const { return particleMain && particleMain->emission.rateOverTime > 0; }

private:
    void SetRates(float main, float normal);
};

}  // namespace pombo
