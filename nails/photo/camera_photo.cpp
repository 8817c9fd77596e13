/*
 * Shows the device camera on a turned, stretched raw image inside a panel and freezes one frame as
 * the photo. Three bound messages drive it: one steps the camera index, one opens or restarts the
 * stream, and one copies the current frame. The stream in tex is created on the first successful
 * start and then reused, while photo_ keeps the frozen picture separately.
 */
#include "nails/photo/camera_photo.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/device/permissions.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "ui/kit/scene_kit.h"

namespace pombo::nails {

namespace {

// Turned a quarter and stretched 2.2 times along its own x, the display then fills the panel.
vexa::Vec2 DisplaySizeFor(const vexa::GameObject& panel) {
    const auto* rt = panel.GetComponent<vexa::RectTransform>();
    const vexa::Rect r = rt ? rt->rect() : vexa::Rect{};
    // A panel with no rectangle or no area yet gives nothing to fit, so the default size is used.
    if (r.width <= 0 || r.height <= 0) return CameraPhoto::kDisplaySize;
    // Width and height swap because of the quarter turn. A 1080 by 1920 panel gives about 873 by
    // 1080; stretched 2.2 times, the long side is 1920 and runs vertically once turned.
    return {r.height / CameraPhoto::kDisplayScale.x, r.width};
}

}  // namespace

CameraPhoto& CameraPhoto::AddTo(vexa::GameObject& cameraPanel) {
    vexa::GameObject& go = kit::Rect(cameraPanel.transform(), "display", kit::Place::Centered({0, 0}, DisplaySizeFor(cameraPanel)));
    auto& raw = go.AddComponent<vexa::RawImage>();
    raw.color = kit::FromPalette(vexa::palette::kBackground);
    raw.raycastTarget = false;
    auto& photo = cameraPanel.AddComponent<CameraPhoto>();
    // Must be set before TurnDisplay, which does nothing without a display.
    photo.display = &raw;
    photo.TurnDisplay(kDisplayTurn);
    return photo;
}

void CameraPhoto::Awake() {
    BindMessage("SwapCamClicked", [this] { SwapCamClicked(); });
    BindMessage("StartStopCamClicked", [this] { StartStopCamClicked(); });
    BindMessage("takeAPhoto", [this] { takeAPhoto(); });
}

void CameraPhoto::Start() {
    if (!vexa::Permission::HasUserAuthorizedPermission(vexa::Permission::kCamera))
        vexa::Permission::RequestUserPermission(vexa::Permission::kCamera);
}

void CameraPhoto::OnDestroy() { tex.reset(); }

void CameraPhoto::SwapCamClicked() {
    const int count = static_cast<int>(vexa::WebCamTexture::devices().size());
    // Wraps around, so two cameras alternate 0, 1, 0; with no camera the index stays put and the
    // modulo by zero is avoided. OpenStream reads the index when it creates a stream.
    if (count > 0) currentCamIndex = (currentCamIndex + 1) % count;
}

void CameraPhoto::TurnDisplay(float degrees) {
    if (!display) return;
    display->transform().SetLocalEulerAngles({0.f, 0.f, degrees});
    display->transform().SetLocalScale(kDisplayScale);
}

void CameraPhoto::StartStopCamClicked() {
    if (tex) {
        vexa::Log::Message("camara stop");
        tex->Stop();
        tex->Play();
        // takeAPhoto may have put the frozen picture on the display, so the live texture is put
        // back.
        if (display) display->texture = tex->texture();
        return;
    }
    vexa::Log::Message("camara start");
    OpenStream();
}

void CameraPhoto::OpenStream() {
    // Checked again here because the request made in Start may have been refused or still be
    // unanswered.
    if (!vexa::Permission::HasUserAuthorizedPermission(vexa::Permission::kCamera)) {
        vexa::Log::Warning("camara: no hay permiso para usar la camara; la vista previa no se abre");
        return;
    }
    const auto devices = vexa::WebCamTexture::devices();
    if (devices.empty()) {
        vexa::Log::Warning("camara: no hay ninguna camara");
        return;
    }
    // The cameras may have changed since the index was chosen.
    const int index = currentCamIndex >= 0 && currentCamIndex < static_cast<int>(devices.size()) ? currentCamIndex : 0;
    tex = std::make_unique<vexa::WebCamTexture>(devices[static_cast<size_t>(index)].name, RequestedWidth, RequestedHeight);
    if (display) display->texture = tex->texture();
    // Follows the angle the camera reports: 90 leaves the display upright, 0 turns it by -90.
    TurnDisplay(static_cast<float>(tex->videoRotationAngle()) - 90.f);
    tex->Play();
    if (!tex->isPlaying()) vexa::Log::Warning("camara: la camara no se pudo abrir; el estudio sigue sin vista previa");
}

void CameraPhoto::takeAPhoto() {
    TurnDisplay(kDisplayTurn);
    if (!tex || !tex->isPlaying()) {
        vexa::Log::Warning("camara: no hay imagen de camara para la foto");
        return;
    }
    // The pixels are copied while the stream is still playing, so the photo no longer depends on
    // it after Stop.
    photo_ = vexa::Texture::FromPixels(tex->width(), tex->height(), tex->GetPixels(), "camera-photo");
    if (display && photo_) display->texture = photo_;
    tex->Stop();
}

void CameraPhoto::DumpState(nlohmann::json& out) const {
    out["currentCamIndex"] = currentCamIndex;
    out["stream"] = tex ? tex->deviceName() : "";
    out["playing"] = tex && tex->isPlaying();
    if (photo_) out["photo"] = {photo_->width(), photo_->height()};
}

}  // namespace pombo::nails
