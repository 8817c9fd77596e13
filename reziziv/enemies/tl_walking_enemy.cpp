/*
 * Moves a monster along the navigation surface until it is within reach, then attacks from a
 * sequence. The agent's stopped flag links the parts: Update sets it on arrival and starts
 * AttackLoop, Freeze sets it, and EndFreeze may clear it. AttackLoop runs beside Update and reads
 * murio and freezed to decide whether a swing hurts. Dead and GameEnd wrap the base versions, add
 * sound and look, and leave the removal to a delayed sequence.
 */
#include "reziziv/enemies/tl_walking_enemy.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "reziziv/hud/tlui_manager.h"

namespace pombo {

using namespace vexa;

void TL_WalkingEnemy::Start() {
    StartParam();
    StartMaterials();
    if (!nav) nav = Ref<NavMeshAgent>(GetComponent<NavMeshAgent>());
    // The destination is never updated: the player only turns on the spot.
    if (nav && player) nav->SetDestination(player->position());
    if (anim) anim->SetTrigger("Run");
    scale = transform().localScale();
    if (downSound && footStepSound) {
        downSound->SetClip(footStepSound);
        downSound->SetLoop(true);
        downSound->Play();
    }
}

void TL_WalkingEnemy::Update() {
    if (!player) return;
    distanceToPlayer = Distance(transform().position(), player->position());
    // The isStopped test makes arrival fire once per stop rather than every frame, and keeps a
    // frozen walker from starting an attack.
    if (nav && nav->enabled() && distanceToPlayer <= minDistanceToStop && !nav->isStopped()) {
        nav->SetIsStopped(true);
        if (downSound) downSound->Stop();
        // One loop at a time: a walker let go after a freeze may stop again within reach.
        if (!attacking_) StartSequence(AttackLoop(), "AttackLoop");
    }
}

void TL_WalkingEnemy::TakeDamage(float dmg) {
    TL_Enemy::TakeDamage(dmg);
    // The base runs first, so a hit that defeats the walker sets murio and plays no flinch.
    if (!murio && !freezed) Flinch();
}

void TL_WalkingEnemy::Flinch() {
    Animator* animator = anim.get();
    if (!animator || !animator->isActiveAndEnabled() || Time::time() < nextFlinchAt_) return;
    if (!animator->GetCurrentAnimatorStateInfo().IsName("Walk")) return;
    // The cool-down is spent only when the pose is really triggered. With hitCoolDown 1, a flinch
    // at 10.0 s blocks hits until 11.0 s, while a hit outside "Walk" blocks nothing.
    nextFlinchAt_ = Time::time() + hitCoolDown;
    animator->SetTrigger(kHitTrigger);
}

Sequence TL_WalkingEnemy::AttackLoop() {
    attacking_ = true;
    for (;;) {
        if (!murio && !freezed) Play(topSound, rawrSound);
        if (anim) anim->SetTrigger("Attack");
        co_await vexa::Wait(attackOffsetTime);
        if (logsDamage()) Log::Message(kDamageLog);
        // Tested again after the wait, because the walker may have been frozen or defeated in
        // mid-swing. With the defaults a swing lands 0.5 s into each 1.5 s round; a freeze skips
        // the damage but does not end the loop.
        if (!murio && !freezed)
            if (TLUI_Manager* hud = TLUI_Manager::instance.get()) hud->MakeDamage(damagePlayer);
        co_await vexa::Wait(attackTime);
        if (murio) break;
    }
    attacking_ = false;
}

void TL_WalkingEnemy::Freeze() {
    TL_Enemy::Freeze();
    if (nav && !nav->isStopped()) nav->SetIsStopped(true);
    if (anim) anim->SetSpeed(0);
}

void TL_WalkingEnemy::EndFreeze() {
    TL_Enemy::EndFreeze();
    if (anim) anim->SetSpeed(1);
    // Does not resume when less than kResumeDistance remains, so a walker frozen near its goal
    // stays where it is.
    if (nav && nav->enabled() && nav->isStopped() && nav->remainingDistance() >= kResumeDistance) nav->SetIsStopped(false);
}

void TL_WalkingEnemy::Dead() {
    // The agent must be disabled before the base Dead, which calls EndFreeze; that would otherwise
    // set a distant walker moving again.
    if (nav) {
        nav->SetIsStopped(true);
        nav->SetEnabled(false);
    }
    TL_Enemy::Dead();
    Play(topSound, deadSound);
    if (downSound) downSound->Stop();
    DefeatedLook();
    if (topSound && flySound) topSound->PlayOneShot(flySound);
    StartSequence(Removal(), "Removal");
}

void TL_WalkingEnemy::GameEnd() {
    TL_Enemy::GameEnd();
    if (anim) anim->SetBool("Dead", true);
    // Comes after the base GameEnd, whose EndFreeze may just have let the agent go.
    if (nav && nav->enabled()) nav->SetIsStopped(true);
    Play(topSound, deadSound);
    if (downSound) downSound->Stop();
    DefeatedLook();
    StartSequence(Removal(), "Removal");
}

Sequence TL_WalkingEnemy::Removal() {
    co_await vexa::Wait(disappearTime);
    Burst();
    vexa::Destroy(&gameObject());
}

void TL_WalkingEnemy::Play(const Ref<AudioSource>& source, const AudioClipPtr& clip) {
    // A missing clip leaves the source untouched, so whatever it was playing goes on.
    if (!source || !clip) return;
    source->SetClip(clip);
    source->SetLoop(false);
    source->Play();
}

void TL_WalkingEnemy::DumpState(nlohmann::json& out) const {
    TL_Enemy::DumpState(out);
    out["distanceToPlayer"] = distanceToPlayer;
    out["attacking"] = attacking_;
}

}  // namespace pombo
