#pragma once
// What the bear, the raptor and the rex share: walk the navigation surface to where the player stood
// at the start, stop within reach and hit in a loop, stop while frozen, and vanish a while after a
// defeat or the end of the game. A paint hit on a living, unfrozen walker plays its "Hit" pose once a
// cool-down (the clip pops a battery). The kinds differ in their defaults and their defeated look.
#include "engine/audio/audio_source.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "reziziv/enemies/tl_enemy.h"

namespace pombo {

class TL_WalkingEnemy : public TL_Enemy {
public:
    static constexpr float kResumeDistance = 4.f;  // a frozen walker walks on only this far from its end
    static constexpr const char* kDamageLog = "Damage player";
    static constexpr const char* kHitTrigger = "Hit";

    vexa::Ref<vexa::NavMeshAgent> nav;
    float disappearTime = 2.5f;
    vexa::Vec3 scale{1, 1, 1};
    float attackTime = 1.f;
    float attackOffsetTime = 0.5f;
    float distanceToPlayer = 0;
    float minDistanceToStop = 4.f;
    vexa::Ref<vexa::AudioSource> downSound;
    vexa::Ref<vexa::AudioSource> topSound;
    vexa::AudioClipPtr footStepSound, rawrSound, deadSound, flySound;
    // Seconds between two "Hit" poses: a jet lands hits every frame.
    float hitCoolDown = 1.f;

    void Start() override;
    void Update() override;
    void TakeDamage(float dmg) override;
    void Freeze() override;
    void EndFreeze() override;
    void Dead() override;
    void GameEnd() override;
    void DumpState(nlohmann::json& out) const override;

    bool attacking() const { return attacking_; }

protected:
    // The raptor and the rex say each hit in the log.
    virtual bool logsDamage() const { return false; }
    // The defeated look; the bear keeps its own.
    virtual void DefeatedLook() {}

private:
    vexa::Sequence AttackLoop();
    vexa::Sequence Removal();
    void Play(const vexa::Ref<vexa::AudioSource>& source, const vexa::AudioClipPtr& clip);
    // Only from walking: an attack keeps its swing, and no trigger is left waiting.
    void Flinch();
    bool attacking_ = false;
    float nextFlinchAt_ = 0;
};

}  // namespace pombo
