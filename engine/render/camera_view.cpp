/*
 * Freezes a camera's lens, placement and rectangle in the constructor, then converts points with
 * those stored values alone. Points travel from world through camera space and viewport to target
 * pixels, and back, with depth carried along in z. The projection, the viewport conversions and
 * the culling test all derive the view's size from halfHeight_ and aspect_, which keeps drawing,
 * picking and culling in agreement.
 */
#include "engine/render/camera_view.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace vexa {
namespace {

constexpr float kMinNear = 1e-4f;
constexpr float kMinDepth = 1e-6f;

// Keeps a division by depth finite for points on the camera plane.
float SafeDepth(float z) { return std::fabs(z) < kMinDepth ? (z < 0.f ? -kMinDepth : kMinDepth) : z; }

ViewportRect PixelRect(const ViewportRect& r, Vec2 size) {
    const float x0 = Mathf::Clamp01(r.x), y0 = Mathf::Clamp01(r.y);
    const float x1 = Mathf::Clamp01(r.x + std::max(0.f, r.width)), y1 = Mathf::Clamp01(r.y + std::max(0.f, r.height));
    return {x0 * size.x, y0 * size.y, (x1 - x0) * size.x, (y1 - y0) * size.y};
}

}  // namespace

CameraView::CameraView() = default;

CameraView::CameraView(const Camera& camera, Vec2 targetSize)
    : orthographic_(camera.orthographic),
      near_(std::max(kMinNear, camera.nearClipPlane)),
      far_(std::max(near_ + kMinNear, camera.farClipPlane)),
      targetSize_(targetSize),
      pixelRect_(PixelRect(camera.rect, targetSize)) {
    // In perspective this is the half height at depth 1: 60 degrees gives tan(30) = 0.577, so 5.77
    // units at depth 10. The clamp stays below 180, where the tangent runs off to infinity.
    halfHeight_ = orthographic_ ? std::max(1e-6f, camera.orthographicSize)
                                : std::tan(Mathf::Clamp(camera.fieldOfView, 1e-3f, 179.f) * 0.5f * kDeg2Rad);
    // An empty rectangle falls back to 1 to avoid dividing by zero.
    aspect_ = pixelRect_.height > 0.f && pixelRect_.width > 0.f ? pixelRect_.width / pixelRect_.height : 1.f;
    const Transform& t = camera.transform();
    eye_ = t.position();
    const Quat rotation = t.rotation();
    forward_ = rotation * Vec3s::forward;
    // The camera's scale does not change what it sees.
    cameraToWorld_ = glm::translate(Mat4(1.f), eye_) * glm::mat4_cast(rotation);
    // A rotation's inverse is its transpose, so this undoes cameraToWorld_ without a general
    // matrix inverse: first move the eye to the origin, then turn back.
    worldToCamera_ = glm::transpose(glm::mat4_cast(rotation)) * glm::translate(Mat4(1.f), -eye_);
}

Vec2 CameraView::HalfExtentAt(float depth) const {
    const float h = orthographic_ ? halfHeight_ : halfHeight_ * depth;
    return Vec2(h * aspect_, h);
}

Mat4 CameraView::projection() const {
    if (orthographic_) {
        const Vec2 half = HalfExtentAt(1.f);
        return glm::orthoLH_ZO(-half.x, half.x, -half.y, half.y, near_, far_);
    }
    return glm::perspectiveLH_ZO(2.f * std::atan(halfHeight_), aspect_, near_, far_);
}

Vec3 CameraView::CameraToViewport(Vec3 local) const {
    const Vec2 half = HalfExtentAt(orthographic_ ? 1.f : SafeDepth(local.z));
    return Vec3(local.x / half.x * 0.5f + 0.5f, local.y / half.y * 0.5f + 0.5f, local.z);
}

Vec3 CameraView::ViewportToCamera(Vec3 viewport) const {
    const Vec2 half = HalfExtentAt(viewport.z);
    return Vec3((viewport.x * 2.f - 1.f) * half.x, (viewport.y * 2.f - 1.f) * half.y, viewport.z);
}

Vec3 CameraView::ViewportToTarget(Vec3 v) const {
    return Vec3(pixelRect_.x + v.x * pixelRect_.width, pixelRect_.y + v.y * pixelRect_.height, v.z);
}

Vec3 CameraView::TargetToViewport(Vec3 s) const {
    const float w = pixelRect_.width > 0.f ? pixelRect_.width : 1.f;
    const float h = pixelRect_.height > 0.f ? pixelRect_.height : 1.f;
    return Vec3((s.x - pixelRect_.x) / w, (s.y - pixelRect_.y) / h, s.z);
}

Vec2 CameraView::CameraToPainter(Vec3 local) const {
    const Vec3 target = ViewportToTarget(CameraToViewport(local));
    return Vec2(target.x, targetSize_.y - target.y);
}

Ray CameraView::ViewportRay(Vec2 viewport) const {
    const Vec3 start = CameraToWorld(ViewportToCamera(Vec3(viewport, near_)));
    // near_ is never 0, which would put start on the eye and leave the perspective ray without a
    // direction.
    return Ray(start, orthographic_ ? forward_ : start - eye_);
}

Vec3 CameraView::TowardCamera(Vec3 world) const {
    if (orthographic_) return -forward_;
    const Vec3 d = eye_ - world;
    const float length = glm::length(d);
    return length > 0.f ? d / length : -forward_;
}

bool CameraView::FacesCamera(Vec3 a, Vec3 b, Vec3 c) const {
    const Vec3 normal = glm::cross(b - a, c - a);
    // An edge-on or degenerate triangle gives 0 and counts as not facing.
    return glm::dot(normal, orthographic_ ? -forward_ : eye_ - a) > 0.f;
}

bool CameraView::MaySee(const Bounds& world) const {
    std::array<Vec3, 8> corners = world.Corners();
    for (Vec3& c : corners) c = WorldToCamera(c);
    const Vec2 spread = HalfExtentAt(1.f);
    // Signed distance past each bounding plane; the box is out once all its corners are past one.
    const auto outside = [&](int plane, const Vec3& p) {
        const float sx = orthographic_ ? spread.x : spread.x * p.z, sy = orthographic_ ? spread.y : spread.y * p.z;
        switch (plane) {
            case 0: return p.z < near_;
            case 1: return p.z > far_;
            case 2: return p.x > sx;
            case 3: return p.x < -sx;
            case 4: return p.y > sy;
            default: return p.y < -sy;
        }
    };
    // A box is rejected only when all eight corners fail the same plane. Corners failing different
    // planes keep it, so some unseen boxes pass, but none in view is dropped.
    for (int plane = 0; plane < 6; ++plane)
        if (std::all_of(corners.begin(), corners.end(), [&](const Vec3& c) { return outside(plane, c); })) return false;
    return true;
}

}  // namespace vexa
