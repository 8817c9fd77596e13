#pragma once
// The camera panel's photo: a live preview and a freeze-frame.
#include "engine/core/component.h"

namespace vexa {
class GameObject;
}

namespace pombo::nails {

class CameraPhoto : public vexa::Component {
public:
    static CameraPhoto& AddTo(vexa::GameObject& cameraPanel);
    void StartStopCamClicked();
    void takeAPhoto();
};

}  // namespace pombo::nails
