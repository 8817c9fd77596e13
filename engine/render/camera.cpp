/*
 * Answers point conversions for a camera and keeps the enabled ones in a shared registry. OnEnable
 * and OnDisable maintain that registry, which allCameras() exposes and main() searches for the
 * tagged camera. The conversions build a CameraView from the current lens, transform and target
 * size, then chain its steps, so a changed field shows in the very next call.
 */
#include "engine/render/camera.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/render/render_system_registry.h"

namespace vexa {

Camera* Camera::main() {
    for (Camera* camera : allCameras())
        if (camera->gameObject().CompareTag(kMainCameraTag)) return camera;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return EnabledRegistry<Camera>::instance().items(); }

void Camera::OnEnable() { EnabledRegistry<Camera>::instance().Add(this); }
void Camera::OnDisable() { EnabledRegistry<Camera>::instance().Remove(this); }

Vec2 Camera::targetSize() const {
    if (targetTexture) return Vec2(targetTexture->width(), targetTexture->height());
    return Vec2(Screen::width(), Screen::height());
}

int Camera::pixelWidth() const { return Mathf::RoundToInt(pixelRect().width); }
int Camera::pixelHeight() const { return Mathf::RoundToInt(pixelRect().height); }

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const CameraView view = View();
    return view.CameraToViewport(view.WorldToCamera(world));
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const CameraView view = View();
    return view.CameraToWorld(view.ViewportToCamera(viewport));
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const CameraView view = View();
    return view.ViewportToTarget(view.CameraToViewport(view.WorldToCamera(world)));
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const CameraView view = View();
    // Undoes WorldToScreenPoint step by step in reverse. screen.z must hold the wanted depth: at
    // depth 0 a perspective view collapses to the eye.
    return view.CameraToWorld(view.ViewportToCamera(view.TargetToViewport(screen)));
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
    const CameraView view = View();
    // Drops the point's z: the ray starts at the near plane whatever depth was passed.
    return view.ViewportRay(Vec2(view.TargetToViewport(screen)));
}

void Camera::DumpState(nlohmann::json& out) const {
    out["orthographic"] = orthographic;
    if (orthographic) out["orthographicSize"] = orthographicSize;
    else out["fieldOfView"] = fieldOfView;
    out["depth"] = depth;
    if (targetTexture) out["targetTexture"] = targetTexture->name();
}

}  // namespace vexa
