#pragma once
// The bomb thrower: stays where it was created, faces the middle and throws a bomb at a random
// interval; a freeze holds the throws back, a defeat or the end of the game ends them.
#include "engine/audio/audio_source.h"
#include "reziziv/enemies/tl_enemy.h"

namespace pombo {

class TL_Jijo : public TL_Enemy {
public:
    static constexpr float kReleaseDelay = 0.3f;

    float minAttackTime = 3.f;
    float maxAttackTime = 5.f;
    float attackTime = 0;
    float actualTime = 0;
    vexa::Ref<vexa::Transform> throwPos;
    vexa::Template objToThrow;
    float disableWallAtY = 4.f;
    vexa::Ref<vexa::GameObject> wall;
    vexa::Ref<vexa::AudioSource> downSound;
    vexa::AudioClipPtr flySound;
    float disappearTime = 2.f;

    void Start() override;
    void Update() override;
    void Dead() override;
    void GameEnd() override;
    void DumpState(nlohmann::json& out) const override;

    int throws() const { return throws_; }

private:
    void Throw();
    vexa::Sequence Release(vexa::Ref<vexa::GameObject> bomb);
    vexa::Sequence Removal();
    int throws_ = 0;
};

}  // namespace pombo
