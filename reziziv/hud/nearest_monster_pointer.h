#pragma once
// Keeps the HUD's pointer on a monster's middle: the nearest living one under the level's monster
// container, kept until it is defeated or gone, then the nearest living one again; the arrow is hidden while
// there is none.
#include "engine/core/game_object.h"

namespace pombo {

class TL_Pointer;
class TL_Enemy;

class NearestMonsterPointer : public vexa::Component {
public:
    vexa::Ref<TL_Pointer> pointer;
    vexa::Ref<vexa::Transform> monsters;  // the container the spawner fills
    vexa::Ref<vexa::Transform> from;      // the player's eye: nearest to it
    vexa::Ref<vexa::GameObject> arrow;    // shown while there is a target

    void Start() override { Retarget(); }
    void Update() override { Retarget(); }

    TL_Enemy* target() const { return target_.get(); }

private:
    void Retarget();
    TL_Enemy* Nearest() const;
    vexa::Ref<TL_Enemy> target_;
};

}  // namespace pombo
