#pragma once
// The gum bomb: it blinks faster and faster and after 3 s bursts, defeating every monster within 50
// units that is not yet defeated.
#include "engine/core/game_object.h"
#include "engine/render/material.h"

namespace pombo {

class TL_Boligoma : public vexa::Component {
public:
    static constexpr const char* kBlinkProperty = "_VelocidadColor";

    vexa::Template explotionPrefab;
    float actualTime = 0;
    float explodeTime = 3.f;
    float explotionRadius = 50.f;
    float maxSpeedBlink = 10.f;
    vexa::Material* mat = nullptr;

    void Start() override;
    void Update() override;

private:
    void Burst();
    bool burst_ = false;
};

}  // namespace pombo
