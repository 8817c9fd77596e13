/*
 * Finds the graphics under a screen point by walking the canvas layers and their drawables
 * backwards, so what is drawn last is reported first. For each layer a ray is made from the point,
 * met with the plane of each element and tested against its rectangle, then against its hit
 * filters. Results are split between screen and world lists.
 */
#include "engine/ui/graphic_raycaster.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_layers.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace vexa {

namespace {
// Where `ray` meets the element's plane, in the element's local space.
bool LocalPointOnRay(const Mat4& m, const UiRay& ray, Vec2& local, Vec3& world) {
    // Checked first because the matrix is inverted below.
    if (glm::determinant(m) == 0.f) return false;  // squashed flat: nothing to hit
    const Vec3 origin(m[3]);
    const Vec3 normal = glm::normalize(Vec3(m[2]));
    const float facing = glm::dot(ray.direction, normal);
    // A ray almost parallel to the plane would divide by nearly zero.
    if (std::fabs(facing) < 1e-6f) return false;
    const float t = glm::dot(origin - ray.origin, normal) / facing;
    if (!std::isfinite(t)) return false;
    world = ray.origin + ray.direction * t;
    local = Vec2(glm::inverse(m) * Vec4(world, 1.f));
    return true;
}
}  // namespace

void RaycastGraphics(Vec2 screenPoint, std::vector<RaycastResult>& screenHits, std::vector<RaycastResult>& worldHits) {
    std::vector<UiCanvasLayer> layers = GatherCanvasLayers();
    Canvas::LayoutFreeze freeze;
    int depth = 0;
    // Starts at the total and counts down. With layers of 3 and 2 drawables, the top layer gets
    // depths 4 and 3, the lower one 2, 1 and 0.
    for (const UiCanvasLayer& layer : layers) depth += static_cast<int>(layer.drawables.size());
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        const bool screen = layer->root->isScreenSpace();
        std::optional<UiRay> ray = RectTransformUtility::ScreenPointToRay(layer->root, screenPoint);
        if (!ray) {
            // A skipped layer still uses up its depths, so lower layers keep their numbers.
            depth -= static_cast<int>(layer->drawables.size());
            continue;  // a world canvas without a camera ray provider
        }
        // Elements of one world canvas share its distance, so their drawing order decides between them.
        const float layerDistance = glm::dot(layer->root->transform().position() - ray->origin, glm::normalize(ray->direction));
        for (auto d = layer->drawables.rbegin(); d != layer->drawables.rend(); ++d) {
            // Lowered before the tests below, so depth follows the drawing order even past
            // elements that are not hit.
            --depth;
            const Graphic* g = d->graphic;
            if (!g->raycastTarget) continue;
            const RectTransform* rt = g->rectTransform();
            if (!rt) continue;
            Vec2 local;
            Vec3 world;
            if (!LocalPointOnRay(d->localToWorld, *ray, local, world) || !rt->rect().Contains(local)) continue;
            // Comes after the rectangle test because it climbs the parents and asks each filter.
            if (!g->Raycast(screenPoint)) continue;
            RaycastResult hit;
            hit.gameObject = Ref<GameObject>(g->gameObject());
            hit.screenPosition = screenPoint;
            hit.worldPosition = world;
            hit.worldNormal = -glm::normalize(Vec3(d->localToWorld[2]));
            hit.sortingOrder = layer->sortingOrder;
            hit.depth = depth;
            hit.screenElement = screen;
            hit.distance = screen ? 0.f : layerDistance;
            (screen ? screenHits : worldHits).push_back(hit);
        }
    }
}

}  // namespace vexa
