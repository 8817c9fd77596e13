/*
 * Runs a stationary thrower on one clock. Update calls Throw when attackTime is reached; Throw
 * creates the bomb on the hand, and Release frees it after a short delay and launches it. Dead and
 * GameEnd set murio through the base class, which stops the clock, and start Removal.
 */
#include "reziziv/enemies/tl_jijo.h"

#include <nlohmann/json.hpp>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "reziziv/enemies/tl_bomb.h"

namespace pombo {

using namespace vexa;

void TL_Jijo::Start() {
    StartParam();
    attackTime = Random::Range(minAttackTime, maxAttackTime);
    transform().LookAt(Vec3(0, 0, 0));
    // Only a thrower placed at disableWallAtY or higher turns its wall off.
    if (wall && transform().position().y >= disableWallAtY) wall->SetActive(false);
}

void TL_Jijo::Update() {
    if (murio) return;
    // The clock runs on while frozen, so a throw that fell due comes right after the freeze.
    actualTime += Time::deltaTime();
    if (actualTime >= attackTime && !freezed) Throw();
}

void TL_Jijo::Throw() {
    // The clock and the next interval are set before the template test, so a thrower with nothing
    // to throw still waits between attacks.
    actualTime = 0;
    attackTime = Random::Range(minAttackTime, maxAttackTime);
    if (anim) anim->SetTrigger("Attack");
    if (downSound) downSound->Play();
    if (!objToThrow) return;
    Transform* hand = throwPos ? throwPos.get() : &transform();
    GameObject& bomb = Instantiate(objToThrow, hand->position(), QuatIdentity(), hand);
    ++throws_;
    StartSequence(Release(Ref<GameObject>(&bomb)), "Release");
}

// Takes a Ref because the bomb may be gone when the wait ends; the release is then skipped.
Sequence TL_Jijo::Release(Ref<GameObject> bomb) {
    co_await vexa::Wait(kReleaseDelay);
    if (GameObject* b = bomb.get()) {
        b->transform().SetParent(nullptr);
        // The bomb moved with the hand during the wait, so its arc is worked out again from where
        // it was let go.
        if (auto* script = b->GetComponent<TL_Bomb>()) script->Attack();
    }
}

void TL_Jijo::Dead() {
    TL_Enemy::Dead();
    StartSequence(Removal(), "Removal");
    if (downSound && flySound) downSound->PlayOneShot(flySound);
}

void TL_Jijo::GameEnd() {
    TL_Enemy::GameEnd();
    StartSequence(Removal(), "Removal");
}

Sequence TL_Jijo::Removal() {
    co_await vexa::Wait(disappearTime);
    // A second burst, after the one at the defeat or game end, covers the moment the object
    // vanishes.
    Burst();
    vexa::Destroy(&gameObject());
}

void TL_Jijo::DumpState(nlohmann::json& out) const {
    TL_Enemy::DumpState(out);
    out["throws"] = throws_;
}

}  // namespace pombo
