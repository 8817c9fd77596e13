#pragma once
// A pour: a drop that falls into the lamp and removes itself when its animation ends.
#include "engine/core/component.h"

namespace pombo {

class LL_Drop : public vexa::Component {
public:
    void Awake() override;
    void Bye();
};

}  // namespace pombo
