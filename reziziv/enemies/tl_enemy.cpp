/*
 * Holds the state that the monsters share, health, murio and freezed, and the steps that change
 * it. DamageObject leads a paint hit to TakeDamage, which calls the virtual Dead when health runs
 * out, while GameEnd is the ending without a reward. Both endings set murio first and then lift
 * any freeze. Derived classes call StartParam from their own Start to find the components used
 * here, and extend the virtual methods by calling the base versions.
 */
#include "reziziv/enemies/tl_enemy.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "reziziv/camera/tl_camera_movement.h"
#include "reziziv/common/shooter_names.h"
#include "reziziv/enemies/tl_battery.h"
#include "reziziv/hud/tlui_manager.h"

namespace pombo {

using namespace vexa;

void TL_Enemy::StartParam() {
    // The camera rig stands in for the player; without a rig, player stays null.
    if (TL_CameraMovement* rig = TL_CameraMovement::instance.get()) player = Ref<Transform>(&rig->transform());
    if (!anim) anim = Ref<Animator>(gameObject().GetComponentInChildren<Animator>());
    if (!rb) rb = Ref<Rigidbody>(GetComponent<Rigidbody>());
    if (!boxColl) boxColl = Ref<BoxCollider>(GetComponent<BoxCollider>());
}

void TL_Enemy::StartMaterials() {
    // Own copies, so a defeated look never reaches the other monsters of the kind.
    if (EnemyMat) EnemyMat = EnemyMat->Clone();
    if (EnemyDeadMat) EnemyDeadMat = EnemyDeadMat->Clone();
}

void TL_Enemy::TakeDamage(float dmg) {
    health -= dmg;
    // Reaching exactly 0 is a defeat: health 10 hit by 4 and then 6 calls Dead. Later hits still
    // lower health, but murio keeps Dead from running again.
    if (health <= 0 && !murio) Dead();
}

void TL_Enemy::Freeze() {
    freezed = true;
    StartSequence(Wait(), "Wait");
}

Sequence TL_Enemy::Wait() {
    co_await vexa::Wait(freezeTimer);
    // Virtual, so a derived class also undoes its own part of the freeze when the timer runs out.
    EndFreeze();
}

void TL_Enemy::EndFreeze() { freezed = false; }

void TL_Enemy::Burst() {
    if (!explotion) return;
    // Without an explotionPos the burst appears at the monster's own position.
    const Vec3 at = explotionPos ? explotionPos->position() : transform().position();
    vexa::Destroy(&Instantiate(explotion, at, QuatIdentity()), kBurstLifetime);
}

void TL_Enemy::EndBatteries() {
    for (auto& battery : baterias)
        if (TL_Battery* b = battery.get()) b->EnemyDead();
}

void TL_Enemy::Dead() {
    murio = true;
    if (TLUI_Manager* hud = TLUI_Manager::instance.get()) hud->MakeCreativity(creativityKill);
    EndFreeze();
    Burst();
    EndBatteries();
    if (enemyCircle) enemyCircle->SetActive(false);
    if (heart) Instantiate(heart, explotionPos ? explotionPos->position() : transform().position(), QuatIdentity());
    if (anim) anim->SetEnabled(false);
    if (boxColl) boxColl->SetIsTrigger(true);
    if (Rigidbody* body = rb.get()) {
        // A kinematic body does not respond to forces, so this must come before the push and the
        // spin.
        body->SetIsKinematic(false);
        // With physicsForce 1000 the sideways push is drawn between -500 and 500 on each axis,
        // against 1000 upward.
        const int half = physicsForce / 2;
        body->AddForce(Vec3(static_cast<float>(Random::Range(-half, half)), static_cast<float>(physicsForce),
                            static_cast<float>(Random::Range(-half, half))));
        body->AddTorque(Vec3(static_cast<float>(Random::Range(-100, 100)), static_cast<float>(Random::Range(-100, 100)),
                             static_cast<float>(Random::Range(-100, 100))));
    }
    if (deadParticle) deadParticle->SetActive(true);
}

// Setting murio here also means that a later hit cannot reach Dead, so no creativity or heart
// comes after the end of the game.
void TL_Enemy::GameEnd() {
    Log::Message(kGameEndLog);
    murio = true;
    EndFreeze();
    Burst();
    EndBatteries();
}

bool TL_Enemy::DamageObject(GameObject& hit, float dmg) {
    if (!hit.CompareTag(reziziv::tags::kEnemy)) return false;
    // The search goes up the tree, so a tagged child part still finds its monster's script.
    TL_Enemy* enemy = hit.GetComponentInParent<TL_Enemy>();
    if (!enemy) {
        Log::Error(kNoEnemyError);
        return false;
    }
    enemy->TakeDamage(dmg);
    return true;
}

void TL_Enemy::DumpState(nlohmann::json& out) const {
    out["health"] = health;
    out["murio"] = murio;
    out["freezed"] = freezed;
}

}  // namespace pombo
