#pragma once
// A camera's placement and lens frozen for one frame, with the conversions between the spaces:
//   world;
//   camera space: x right, y up, z forward (left-handed), the camera at the origin;
//   viewport: 0..1 across the camera's rectangle from its bottom-left corner, z = depth in world units;
//   target pixels: the surface the camera draws on (the logical screen or a render texture), origin
//     bottom-left, z = depth;
//   painter pixels: the same surface with the origin top-left and y down.
#include "engine/math/math.h"
#include "engine/math/ray.h"
#include "engine/render/mesh_bounds.h"

namespace vexa {

class Camera;

struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
};

class CameraView {
public:
    // `targetSize`: the pixels of the surface the camera draws on.
    CameraView(const Camera& camera, Vec2 targetSize);
    // An orthographic view of the square -1..1 on a 1 x 1 target, from the origin.
    CameraView();

    bool orthographic() const { return orthographic_; }
    float nearClip() const { return near_; }
    float farClip() const { return far_; }
    Vec3 eye() const { return eye_; }
    Vec3 forward() const { return forward_; }
    Vec2 targetSize() const { return targetSize_; }
    // The camera's rectangle on the target, in target pixels.
    const ViewportRect& pixelRect() const { return pixelRect_; }
    float aspect() const { return aspect_; }
    // Half the width and height of what the camera sees at a depth (constant when orthographic).
    Vec2 HalfExtentAt(float depth) const;

    const Mat4& worldToCamera() const { return worldToCamera_; }
    const Mat4& cameraToWorld() const { return cameraToWorld_; }
    // Camera space to clip space, x and y in -1..1 across the view and z 0..1 from near to far.
    Mat4 projection() const;

    Vec3 WorldToCamera(Vec3 world) const { return Vec3(worldToCamera_ * Vec4(world, 1.f)); }
    Vec3 CameraToWorld(Vec3 local) const { return Vec3(cameraToWorld_ * Vec4(local, 1.f)); }
    // Points behind a perspective camera come out mirrored with a negative z, as with any projection.
    Vec3 CameraToViewport(Vec3 local) const;
    Vec3 ViewportToCamera(Vec3 viewport) const;
    Vec3 ViewportToTarget(Vec3 viewport) const;
    Vec3 TargetToViewport(Vec3 target) const;
    Vec2 CameraToPainter(Vec3 local) const;

    // From the near plane through the viewport point.
    Ray ViewportRay(Vec2 viewport) const;
    // The unit direction from a world point towards the camera (along -forward when orthographic).
    Vec3 TowardCamera(Vec3 world) const;
    // A triangle wound clockwise as the camera sees it (its front).
    bool FacesCamera(Vec3 a, Vec3 b, Vec3 c) const;
    // False only when the world box lies wholly outside what the camera sees (before, beyond, or to
    // one side of it): such a renderer need not be drawn at all.
    bool MaySee(const Bounds& world) const;

private:
    bool orthographic_ = true;
    float near_ = 0.3f, far_ = 1000.f;
    float halfHeight_ = 1.f;  // orthographic: half the view's height; perspective: tan(fov / 2)
    float aspect_ = 1.f;
    Vec2 targetSize_{1, 1};
    ViewportRect pixelRect_{0, 0, 1, 1};
    Vec3 eye_{0, 0, 0}, forward_{0, 0, 1};
    Mat4 worldToCamera_{1.f}, cameraToWorld_{1.f};
};

}  // namespace vexa
