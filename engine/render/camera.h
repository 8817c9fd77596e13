#pragma once
// A camera: what part of the world is drawn, from where, onto which surface. It looks along its
// object's +z. Screen points are logical screen pixels with the origin at the bottom-left (or the
// target texture's pixels when the camera draws into one); z in screen and viewport points is the
// depth in world units in front of the camera.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/ray.h"
#include "engine/render/camera_view.h"
#include "engine/render/render_texture.h"

namespace vexa {

enum class CameraClearFlags {
    SolidColor,  // fills its rectangle with the background colour first
    Depth,       // draws over what is already there
};

class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // ---- lens ----
    bool orthographic = false;
    float orthographicSize = 5.f;  // half the view's height in world units
    float fieldOfView = 60.f;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;

    // ---- output ----
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.f};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    float depth = 0.f;                 // cameras draw in increasing depth
    uint32_t cullingMask = 0xFFFFFFFFu;  // bit n: objects on layer n are drawn
    ViewportRect rect;                 // normalised part of the target
    RenderTexturePtr targetTexture;    // draws into this instead of the screen

    // The first enabled camera on an active object tagged "MainCamera".
    static Camera* main();
    // Active and enabled cameras, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    bool RendersLayer(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u); }
    // The surface's size: the logical screen, or the target texture.
    Vec2 targetSize() const;
    ViewportRect pixelRect() const { return View().pixelRect(); }
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const { return View().aspect(); }
    CameraView View() const { return CameraView(*this, targetSize()); }

    Mat4 worldToCameraMatrix() const { return View().worldToCamera(); }
    Mat4 cameraToWorldMatrix() const { return View().cameraToWorld(); }
    Mat4 projectionMatrix() const { return View().projection(); }

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const { return View().TargetToViewport(screen); }
    Vec3 ViewportToScreenPoint(Vec3 viewport) const { return View().ViewportToTarget(viewport); }
    Ray ViewportPointToRay(Vec3 viewport) const { return View().ViewportRay(Vec2(viewport)); }
    Ray ScreenPointToRay(Vec3 screen) const;
    Ray ScreenPointToRay(Vec2 screen) const { return ScreenPointToRay(Vec3(screen, 0.f)); }

    void OnEnable() override;
    void OnDisable() override;
    void DumpState(nlohmann::json& out) const override;
};

}  // namespace vexa
