#pragma once
// One of the six colour buttons: a screen button's click or a tap on its collider adds its colour.
#include "engine/core/component.h"

namespace pombo {

class Sli_ColorBtn : public vexa::Component {
public:
    int index = 0;  // 0..5, into the main game's colours

    void Awake() override;
    void PressColor();
};

}  // namespace pombo
