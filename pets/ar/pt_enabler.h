#pragma once
// On a child of each printed picture's target: the tracker shows it while the picture is seen, which
// puts the chosen pet on the picture; hidden again, the pet goes.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pombo {

class PT_ShareAR;

class PT_Enabler : public vexa::Component {
public:
    vexa::Ref<PT_ShareAR> shareAR;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace pombo
