/*
 * Each frame chooses the monster the HUD pointer aims at. Retarget keeps the current target while
 * it lives and scans the container through Nearest only once that target is dead, inactive or
 * gone. The chosen transform goes into TL_Pointer's obj, which that class reads in its own Update.
 */
#include "reziziv/hud/nearest_monster_pointer.h"

#include <limits>

#include "reziziv/enemies/tl_enemy.h"
#include "reziziv/hud/tl_pointer.h"

namespace pombo {

using namespace vexa;

namespace {

bool Living(const TL_Enemy* enemy) { return enemy && enemy->gameObject().activeInHierarchy() && !enemy->murio; }

// The arrow points at the monster's middle, not at its feet.
Transform* Middle(TL_Enemy& enemy) { return enemy.explotionPos ? enemy.explotionPos.get() : &enemy.transform(); }

}  // namespace

TL_Enemy* NearestMonsterPointer::Nearest() const {
    const Transform* container = monsters.get();
    if (!container) return nullptr;
    const Vec3 eye = from ? from->position() : transform().position();
    TL_Enemy* best = nullptr;
    // Starting from the largest float lets the first living monster win; on equal distances the
    // earlier child is kept.
    float bestDistance = std::numeric_limits<float>::max();
    for (Transform* child : container->children()) {
        TL_Enemy* enemy = child->gameObject().GetComponent<TL_Enemy>();
        if (!Living(enemy)) continue;
        const float d = glm::distance(eye, child->position());
        if (d < bestDistance) {
            bestDistance = d;
            best = enemy;
        }
    }
    return best;
}

void NearestMonsterPointer::Retarget() {
    if (!Living(target_.get())) target_ = Ref<TL_Enemy>(Nearest());
    TL_Enemy* enemy = target_.get();
    // An empty obj makes TL_Pointer's Update return early and leaves the arrow where it was, so
    // the arrow must also be hidden below.
    if (TL_Pointer* p = pointer.get()) p->obj = enemy ? Ref<Transform>(Middle(*enemy)) : Ref<Transform>();
    if (GameObject* a = arrow.get(); a && a->activeSelf() != (enemy != nullptr)) a->SetActive(enemy != nullptr);
}

}  // namespace pombo
