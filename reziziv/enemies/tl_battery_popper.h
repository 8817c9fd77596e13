#pragma once
// Sits on a walker's animated model and pops the next battery still on the walker when its "Hit"
// clip calls "PopBattery"; a defeated walker, or one with every battery gone, pops nothing.
#include "engine/core/game_object.h"
#include "reziziv/common/monster_clips.h"
#include "reziziv/enemies/tl_enemy.h"

namespace pombo {

class TL_BatteryPopper : public vexa::Component {
public:
    static constexpr const char* kPopMessage = reziziv::kPopBatteryEvent;

    // The walker whose batteries pop; the nearest enemy above when not set.
    vexa::Ref<TL_Enemy> enemy;

    void Awake() override;
    // True when a battery popped.
    bool PopNext();
    // The batteries still riding on the walker.
    int carried() const;
};

}  // namespace pombo
