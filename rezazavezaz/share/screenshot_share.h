#pragma once
// Makes a picture of a prepared view and hands it to the share sheet with a short message. A dedicated
// camera draws the view into `cameraRender`; a capture copies that into `screenShotRender`, and a share
// writes it as a PNG into the temporary cache folder (one file per scene, replaced each time) and opens
// the sheet. In the marker maker a share also sends the game's share event.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"

namespace pombo {

class ScreenshotShare : public vexa::Component {
public:
    vexa::Ref<vexa::GameObject> renderCamera;  // active only while capturing
    vexa::RenderTexturePtr cameraRender;       // the camera's target
    vexa::RenderTexturePtr screenShotRender;   // the captured copy
    vexa::TexturePtr createdTexture;           // the readable copy while a share is prepared
    std::string sceneName;

    static constexpr const char* kShareText = "¡Desarrolla también tu creatividad con Tintoya Toys! Visita: ";
    static constexpr const char* kFileNameSuffix = "{0}.png";
    static constexpr const char* kEventScene = "RezazaVezaz";
    static constexpr float kCaptureOnlyDelay = 0.3f;
    static constexpr float kCameraDrawWait = 0.1f;

    void Awake() override;
    void Start() override;

    // Capture only: refreshes the captured picture.
    void ScreenShot();
    // Capture, then the event and the share.
    void InstantCaptureAndShare();
    // The event (marker maker only), then the share of the captured picture.
    void CustomEventShare();

    // Where the picture is written: the temporary cache folder + sceneName + "{0}.png".
    std::string SharedFilePath() const;
    // The text handed to the sheet: the invitation followed by the maker's web address.
    static std::string ShareMessage();

    void DumpState(nlohmann::json& out) const override;

private:
    vexa::Sequence CaptureOnly();
    vexa::Sequence CaptureAndShare();
    vexa::Sequence Sharing();
    vexa::Sequence Capture();
    // Copies the camera's picture into the captured one (scaled when the sizes differ).
    void CopyCameraRender();
    bool WriteSharedFile(const vexa::Texture& picture, const std::string& path) const;
};

}  // namespace pombo
