/*
 * Waits until the camera source has a live picture, then gives the image tracker that picture, a
 * field of view and a viewpoint in one go. This handover is done once per component; afterwards
 * only enabling and disabling it reach the tracker.
 */
#include "pets/ar/ar_tracking_session.h"

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/tracking/image_tracking_system.h"
#include "pets/ar/pt_camera_renderer.h"

namespace pombo {

void ArTrackingSession::OnEnable() {
    // Find can give null before the tracker is installed; Update passes the enabled state on
    // itself at the handover.
    if (auto* system = vexa::ImageTrackingSystem::Find()) system->SetTrackingEnabled(true);
}

void ArTrackingSession::OnDisable() {
    if (auto* system = vexa::ImageTrackingSystem::Find()) system->SetTrackingEnabled(false);
}

void ArTrackingSession::Update() {
    if (pictureHandedOver_) return;
    PT_CameraRenderer* source = cameraSource.get();
    if (!source || !source->livePicture()) return;
    auto& system = vexa::ImageTrackingSystem::Install(vexa::Engine::current());
    vexa::Camera* camera = arCamera.get();
    system.SetCameraPicture(source->livePicture(), camera ? camera->fieldOfView : vexa::CameraIntrinsics::kDefaultVerticalFov);
    system.SetViewpoint(camera ? &camera->transform() : nullptr);
    system.SetTrackingEnabled(isActiveAndEnabled());
    pictureHandedOver_ = true;
}

}  // namespace pombo
