#pragma once
// The chemistry hub's events: which experiment the child opened, or that the child went back.
#include "engine/core/component.h"

namespace pombo {

class Che_Analytics : public vexa::Component {
public:
    static constexpr const char* kParameter = "NombreDelJuego";

    void JuegoVolcan() const;
    void JuegoSlime() const;
    void JuegoLava() const;
    void ReturnPombo() const;
};

}  // namespace pombo
