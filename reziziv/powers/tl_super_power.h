#pragma once
// A super power's HUD icon: it bobs and grows while a charge is ready, and shows the power's hint the
// first time; using the power puts it back at rest and ends the hint for good.
#include "engine/core/game_object.h"

namespace pombo {

class TL_SuperPower : public vexa::Component {
public:
    vexa::Ref<vexa::Transform> icon;
    float distance = 10.f;
    float speed = 1.f;
    bool powerReady = false;
    float initialY = 0;
    float actualTime = 0.5f;
    float minScale = 1.f;
    float maxScale = 1.5f;
    float minY = 0;
    float maxY = 0;
    int direction = 1;
    bool wantTuto = false;
    bool boliTuto = false;
    bool timeTuto = false;
    bool finishBoliTuto = false;
    bool finishTimeTuto = false;
    vexa::Ref<vexa::GameObject> tutoGO;

    void PowerReady();
    void PowerHasUsed();

    void Start() override;
    void Update() override;
};

}  // namespace pombo
