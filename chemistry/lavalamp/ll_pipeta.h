#pragma once
// The pipette the child carries between the colour pots and the lamp. Until the first finger lift it
// simply sits under the moving finger; after that it keeps the grab offset.
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace vexa {
class TouchGesture;
}

namespace pombo {

class LL_SoundManager;

class LL_Pipeta : public vexa::Component {
public:
    vexa::Ref<LL_SoundManager> soundManager;
    vexa::Vec3 fingerPos{0, 0, 0};
    vexa::Vec3 offset{0, 0, 0};
    bool canMove = true;     // until the first finger lift
    bool firstGrab = false;  // the first grab has happened

    void Awake() override;
    void Update() override;

    void FingerDown();
    void DragTouch();
    void TouchUp();

private:
    void ReadFinger();
    vexa::Ref<vexa::TouchGesture> gesture_;
};

}  // namespace pombo
