#pragma once
// The transition animation's two moments: the pipette slides in for the colour stage; then it slides
// out and the three tablets slide in.
#include "engine/core/component.h"

namespace pombo {

class LL_ObjMovements;

class LL_AnimMoves : public vexa::Component {
public:
    vexa::Ref<LL_ObjMovements> pipeta;
    vexa::Ref<LL_ObjMovements> pastilla1;
    vexa::Ref<LL_ObjMovements> pastilla2;
    vexa::Ref<LL_ObjMovements> pastilla3;

    void Awake() override;
    void FirstMove();
    void SecondMove();
};

}  // namespace pombo
