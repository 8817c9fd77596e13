#pragma once
// An effervescent tablet for the lamp: dragged like the volcano's tablets, with no limit on how many
// may be held; in the water it fizzes and counts towards the lava's speed.
#include "chemistry/common/draggable_tablet.h"
#include "engine/core/game_object.h"

namespace pombo {

class LL_Main;

class LL_Pastilla : public DraggableTablet {
public:
    vexa::Ref<LL_Main> mainScript;
    vexa::Ref<vexa::GameObject> particle;  // the fizz, shown while the tablet is in the water

protected:
    void OnGrabbed() override;
    void OnEnteredTarget() override;
    void OnLeftTarget() override;
};

}  // namespace pombo
