#pragma once
// The AR view's tracking: hands the camera backdrop's live picture to the image tracker, seen from the
// AR camera. Disabled, nothing is tracked and every printed picture counts as lost.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace vexa {
class Camera;
}

namespace pombo {

class PT_CameraRenderer;

class ArTrackingSession : public vexa::Component {
public:
    vexa::Ref<PT_CameraRenderer> cameraSource;
    vexa::Ref<vexa::Camera> arCamera;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool pictureHandedOver_ = false;
};

}  // namespace pombo
