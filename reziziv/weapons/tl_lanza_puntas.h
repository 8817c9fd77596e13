#pragma once
// The marker-tip launcher: a magazine of three coloured tips; a shot fires the front one, and over
// `moveMaxTime` the other two move up and a new tip is loaded at the back.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/math/color.h"
#include "engine/physics3d/rigidbody.h"
#include "reziziv/weapons/tl_weapon.h"

namespace pombo {

class TL_LanzaPuntas : public TL_Weapon {
public:
    static constexpr float kTipLifetime = 5.f;

    std::vector<vexa::Template> markerPoints;
    vexa::Ref<vexa::Transform> backPos, middlePos, frontPos;
    vexa::Ref<vexa::GameObject> backBackBall, backBall, shootBall;
    float moveTime = 0;
    float moveMaxTime = 0.8f;
    vexa::Ref<vexa::Rigidbody> rb;
    bool moveBall = false;
    std::vector<vexa::Color> paintColor;
    vexa::Ref<vexa::AudioSource> audioS;
    vexa::AudioClipPtr shootSound;

    void Start() override;
    void Shoot() override { Launch(false); }
    void VRShoot() override { Launch(true); }

    int RandomPoint() const;
    vexa::Color RandomColor() const;
    static vexa::Quat RandomRot();

protected:
    void Aim() override;

private:
    void Launch(bool noGravity);
    vexa::Ref<vexa::GameObject> Load(const vexa::Ref<vexa::Transform>& slot);
    void Advance();
};

}  // namespace pombo
