#pragma once
// The camera panel's photo: a live preview of the device camera on `display` and a freeze-frame
// photo. The camera is asked for its permission when the scene starts; without a camera, without the
// permission or with a camera that will not open, no preview starts, a line says why, and the rest of
// the studio goes on as before.
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "engine/camera/web_cam_texture.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace vexa {
class RawImage;
}

namespace pombo::nails {

class CameraPhoto : public vexa::Component {
public:
    static constexpr float kDisplayTurn = -90.f;  // a phone camera's picture lies on its side
    static constexpr vexa::Vec3 kDisplayScale{2.2f, 1.f, 1.f};
    // Before the turn, when the panel has no size yet: 820 wide and 1144 tall on screen.
    static constexpr vexa::Vec2 kDisplaySize{520.f, 820.f};

    int currentCamIndex = 0;
    std::unique_ptr<vexa::WebCamTexture> tex;  // the running or last camera stream
    vexa::Ref<vexa::RawImage> display;
    int RequestedWidth = 1440;
    int RequestedHeight = 1080;

    // Puts a display filling the panel in its middle, and the photo component on the panel.
    static CameraPhoto& AddTo(vexa::GameObject& cameraPanel);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The next camera, used the next time a stream is made.
    void SwapCamClicked();
    // Starts the preview, or restarts it after a photo.
    void StartStopCamClicked();
    // Freezes the camera's current picture on the display and stops the camera.
    void takeAPhoto();

    // The frozen picture of the last photo; null before one.
    const vexa::TexturePtr& photo() const { return photo_; }
    void DumpState(nlohmann::json& out) const override;

private:
    void TurnDisplay(float degrees);
    void OpenStream();
    vexa::TexturePtr photo_;
};

// The name the camera panel's component goes by elsewhere.
using NewCameraPhoto = CameraPhoto;

}  // namespace pombo::nails
