#pragma once
// The toy rex: the biggest walker; its first child renderer takes the defeated look.
#include "engine/render/mesh_renderer.h"
#include "reziziv/enemies/tl_walking_enemy.h"

namespace pombo {

class TL_Rex : public TL_WalkingEnemy {
public:
    bool enemyMatAnimation = false;

    TL_Rex() {
        disappearTime = 3.f;
        minDistanceToStop = 4.f;
    }

protected:
    bool logsDamage() const override { return true; }
    void DefeatedLook() override {
        for (vexa::Transform* child : transform().children())
            if (auto* r = child->gameObject().GetComponentInChildren<vexa::MeshRenderer>()) {
                if (EnemyDeadMat) r->SetSharedMaterial(EnemyDeadMat);
                break;
            }
        enemyMatAnimation = true;
    }
};

}  // namespace pombo
