#pragma once
// Feeds the camera's newest picture to the image tracker and hands each finished result to the
// image targets of the scene. A picture is handed over only when the tracker is free, so tracking
// works on the newest picture and never holds up the frame; results arrive a frame or more later.
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/render/texture.h"
#include "engine/tracking/camera_intrinsics.h"
#include "engine/tracking/image_tracker.h"

namespace vexa {

class ImageTargetBehaviour;

class ImageTrackingSystem : public FrameSystem {
public:
    static ImageTrackingSystem& Install(Engine& engine);
    static ImageTrackingSystem* Find();

    ImageTrackingSystem() = default;

    // The live picture to track in (a WebCamTexture's texture) and the camera's vertical field of view.
    void SetCameraPicture(TexturePtr picture, float verticalFov = CameraIntrinsics::kDefaultVerticalFov);
    const TexturePtr& cameraPicture() const { return picture_; }
    // The scene camera that stands where the device camera is; none: poses are taken from the origin.
    void SetViewpoint(Transform* arCamera) { viewpoint_.Reset(arCamera); }
    // Off: no picture is tracked and every target counts as lost.
    bool trackingEnabled() const { return enabled_; }
    void SetTrackingEnabled(bool on);

    // Blocks until the picture handed over is tracked; the next frame applies it (tests).
    void WaitForTracking() { tracker_.WaitIdle(); }
    ImageTracker& tracker() { return tracker_; }
    const ImageTracker& tracker() const { return tracker_; }

    void OnFrameStart() override;
    // A picture in the tracker or a result not yet applied (the driver's settle waits for both).
    bool busy() const override { return tracker_.working() || tracker_.hasResult(); }
    int order() const override { return -40; }  // after the cameras took their pictures

private:
    friend class ImageTargetBehaviour;
    bool Register(ImageTargetBehaviour& target, const std::string& name);
    void Unregister(ImageTargetBehaviour& target, const std::string& name);
    void LoseAll();

    ImageTracker tracker_;
    std::vector<Ref<ImageTargetBehaviour>> targets_;
    TexturePtr picture_;
    float fov_ = CameraIntrinsics::kDefaultVerticalFov;
    uint64_t submittedVersion_ = 0;
    Ref<Transform> viewpoint_;
    bool enabled_ = true;
};

}  // namespace vexa
