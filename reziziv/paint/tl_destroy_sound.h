#pragma once
// A one-shot sound object that removes itself once its sound has had time to play.
#include "engine/core/game_object.h"

namespace pombo {

class TL_DestroySound : public vexa::Component {
public:
    float destroyTime = 1.f;

    void Start() override { vexa::Destroy(&gameObject(), destroyTime); }
};

}  // namespace pombo
