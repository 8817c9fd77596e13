#pragma once
// A toy battery a walker carries: popped off, it glows for 1.5 s, bursts and flies away.
#include "engine/core/game_object.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/render/material.h"

namespace pombo {

class TL_Battery : public vexa::Component {
public:
    static constexpr const char* kGlowProperty = "_ColorIntensity";

    vexa::Ref<vexa::Rigidbody> rb;
    bool batteryAnim = false;
    bool explotion = false;
    float batteryTime = 1.5f;
    float actualTime1 = 0;
    float explotionTime = 1.f;
    float actualTime2 = 0;
    vexa::Material* mat = nullptr;
    vexa::Template explotionPrefab;

    void Start() override;
    void Update() override;
    void Explode();
    // Every defeat calls it; a battery keeps riding on its monster.
    void EnemyDead() {}

private:
    vexa::Sequence GlowLater();
};

}  // namespace pombo
