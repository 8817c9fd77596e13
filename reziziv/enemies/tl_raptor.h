#pragma once
// The toy raptor: a walker whose mesh takes the defeated look.
#include "engine/render/mesh_renderer.h"
#include "reziziv/enemies/tl_walking_enemy.h"

namespace pombo {

class TL_Raptor : public TL_WalkingEnemy {
public:
    float actualTime = 0;
    vexa::Ref<vexa::MeshRenderer> meshToChangeMat;

    TL_Raptor() {
        disappearTime = 3.f;
        minDistanceToStop = 3.f;
    }

protected:
    bool logsDamage() const override { return true; }
    void DefeatedLook() override {
        if (meshToChangeMat && EnemyDeadMat) meshToChangeMat->SetSharedMaterial(EnemyDeadMat);
    }
};

}  // namespace pombo
