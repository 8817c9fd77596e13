#pragma once
// The base of the toy monsters: health taken by paint hits, the freeze and its timer, the defeat
// (creativity for the player, a burst, a rising heart, knocked flying) and the end of game.
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/physics3d/box_collider.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/render/material.h"

namespace pombo {

class TL_Battery;

class TL_Enemy : public vexa::Component {
public:
    static constexpr const char* kNoEnemyError =
        "Se quiere bajar vida a un objeto marcado como enemigo, pero no tiene script de enemigo xd";
    static constexpr const char* kGameEndLog = "Enemy dead by end game";
    static constexpr float kBurstLifetime = 2.f;

    vexa::Ref<vexa::Transform> player;
    vexa::Ref<vexa::Animator> anim;
    bool murio = false;
    vexa::Ref<vexa::GameObject> enemyCircle;
    vexa::Ref<vexa::GameObject> deadParticle;
    vexa::Ref<vexa::BoxCollider> boxColl;
    int physicsForce = 1000;
    float health = 10.f;
    bool freezed = false;
    float freezeTimer = 5.f;
    std::vector<vexa::Ref<TL_Battery>> baterias;
    vexa::Ref<vexa::Transform> explotionPos;
    vexa::Template explotion;
    vexa::Template heart;
    vexa::MaterialPtr EnemyMat;
    vexa::MaterialPtr EnemyDeadMat;
    float damagePlayer = 0.2f;
    float creativityKill = 0.2f;
    vexa::Ref<vexa::Rigidbody> rb;

    virtual void TakeDamage(float dmg);
    virtual void Freeze();
    virtual void EndFreeze();
    virtual void Dead();
    virtual void GameEnd();

    // A paint hit on `hit`: its enemy takes the damage; an object tagged as an enemy without one only
    // logs. False when nothing took damage.
    static bool DamageObject(vexa::GameObject& hit, float dmg);

    void DumpState(nlohmann::json& out) const override;

protected:
    void StartParam();
    void StartMaterials();
    vexa::Sequence Wait();
    // The burst at explotionPos, gone after 2 s.
    void Burst();
    void EndBatteries();
};

}  // namespace pombo
