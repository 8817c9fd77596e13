/*
 * Converts between screen points and places on UI rectangles. A screen point becomes a ray, the
 * ray is cut with the rectangle's plane, and the world point found is taken into the rectangle's
 * local space, where containment is a plain bounds test. The canvas decides the ray: screen
 * canvases use pixels as world units and need no camera, others go through a provider or a camera.
 * ScreenCenterOf goes the opposite way.
 */
#include "engine/ui/rect_transform_utility.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace vexa::RectTransformUtility {

namespace {
// Built on first use, so it can be set from another file's static initialisation. The reference
// lets the setter and the readers share one object.
CameraRayProvider& Provider() {
    static CameraRayProvider provider;
    return provider;
}

// Far enough behind any screen element that the ray starts in front of all of them.
constexpr float kScreenRayStart = -100000.f;

// A camera passed in wins even when it is switched off; the canvas's own camera counts only while
// enabled, and the main camera comes last.
const Camera* CameraFor(const Canvas& root, const Component* camera) {
    if (auto* c = dynamic_cast<const Camera*>(camera)) return c;
    if (auto* c = dynamic_cast<const Camera*>(root.worldCamera.get()); c && c->isActiveAndEnabled()) return c;
    return Camera::main();
}
}  // namespace

void SetCameraRayProvider(CameraRayProvider provider) { Provider() = std::move(provider); }

std::optional<UiRay> ScreenPointToRay(const Canvas* canvas, Vec2 screenPoint, const Component* camera) {
    Canvas* root = canvas ? const_cast<Canvas*>(canvas)->rootCanvas() : nullptr;
    // An element without a canvas is treated like one on a screen canvas: the ray runs straight
    // along +z through the pixel.
    if (!root || root->isScreenSpace()) return UiRay{Vec3(screenPoint, kScreenRayStart), Vec3(0, 0, 1)};
    // Once set, the provider has the final say: an empty answer is returned as it is, without
    // trying a camera.
    if (Provider()) return Provider()(camera ? camera : root->worldCamera.get(), screenPoint);
    const Camera* cam = CameraFor(*root, camera);
    if (!cam) return std::nullopt;
    Ray ray = cam->ScreenPointToRay(screenPoint);
    return UiRay{ray.origin, ray.direction};
}

std::optional<UiRay> ScreenPointToRay(const RectTransform& rect, Vec2 screenPoint, const Component* camera) {
    return ScreenPointToRay(Canvas::Of(rect.gameObject()), screenPoint, camera);
}

bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screenPoint, const Component* camera,
                                        Vec3& worldPoint) {
    std::optional<UiRay> ray = ScreenPointToRay(rect, screenPoint, camera);
    if (!ray) return false;
    Vec3 normal = rect.rotation() * Vec3(0, 0, -1);
    float facing = glm::dot(ray->direction, normal);
    if (std::fabs(facing) < 1e-6f) return false;  // the ray runs along the plane
    // Distance along the ray to the plane. For a screen ray starting at z = -100000 and an
    // unrotated rectangle at z = 0, this is -100000 / -1 = 100000.
    float t = glm::dot(rect.position() - ray->origin, normal) / facing;
    worldPoint = ray->origin + ray->direction * t;
    return std::isfinite(t);
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint, const Component* camera,
                                        Vec2& localPoint) {
    Vec3 scale = rect.lossyScale();
    if (scale.x == 0.f || scale.y == 0.f) return false;  // squashed flat: nothing to hit
    Vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    localPoint = Vec2(rect.InverseTransformPoint(world));
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint, const Component* camera) {
    Vec2 local;
    // The order matters, because local is filled in only when the conversion succeeds.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect.rect().Contains(local);
}

std::optional<Vec2> ScreenCenterOf(const RectTransform& rect) {
    Canvas* canvas = Canvas::Of(rect.gameObject());
    if (!canvas) return std::nullopt;
    Canvas* root = canvas->rootCanvas();
    // Layout and placing come first because the transform below uses the stored positions.
    root->EnsureLayout();
    rect.EnsurePlaced();
    // The centre differs from the pivot: a 100 by 40 rectangle with its pivot at (0, 0) has its
    // centre at (50, 20).
    Vec3 center = rect.TransformPoint(Vec3(rect.rect().center(), 0.f));
    if (root->isScreenSpace()) return Vec2(center);
    const Camera* cam = CameraFor(*root, nullptr);
    if (!cam) return std::nullopt;
    Vec3 onScreen = cam->WorldToScreenPoint(center);
    if (onScreen.z <= 0.f) return std::nullopt;  // behind the camera
    return Vec2(onScreen);
}

}  // namespace vexa::RectTransformUtility
