#pragma once
// The freeze spinner: it stops 0.3 s after the throw, spins faster and faster, and 2 s later freezes
// every monster within 50 units.
#include "engine/core/game_object.h"
#include "engine/physics3d/rigidbody.h"

namespace pombo {

class TL_Fashion : public vexa::Component {
public:
    float stopTime = 0.3f;
    vexa::Template explotionPrefab;
    float explodeTime = 2.f;
    float explotionRadius = 50.f;
    vexa::Ref<vexa::Rigidbody> rb;
    bool activateAnim = true;
    float speed = 300.f;
    float increaseAmount = 300.f;

    void Start() override;
    void Update() override;

private:
    vexa::Sequence Run();
    void Burst();
};

}  // namespace pombo
