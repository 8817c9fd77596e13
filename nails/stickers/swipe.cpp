/*
 * Drags an object across a plane parallel to the camera's view, so its depth in front of the
 * camera stays the same. Each frame takes the pointer, casts a ray and solves for where it meets
 * that plane.
 */
#include "nails/stickers/swipe.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace pombo::nails {

void swipe::Update() {
    const vexa::Input& in = vexa::Engine::current().input();
    const bool fingerMoving = in.touchCount() > 0 && in.GetTouch(0).phase == vexa::TouchPhase::Moved;
    if (!fingerMoving && !in.GetMouseButton(0)) return;
    const vexa::Camera* camera = vexa::Camera::main();
    if (!camera) return;
    // A moving finger takes precedence over the mouse.
    const vexa::Vec2 pointer = fingerMoving ? in.GetTouch(0).position : in.mousePosition();
    const vexa::Ray ray = camera->ScreenPointToRay(pointer);
    const vexa::Vec3 normal = -camera->transform().forward();
    const vexa::Vec3 onPlane = transform().position();
    const float facing = glm::dot(ray.direction, normal);
    if (std::fabs(facing) < 1e-6f) return;  // the ray runs along the plane
    // For an object 10 units ahead, the dot product is -10. A central ray has facing -1 and
    // travels 10; a slanted one with facing -0.8 travels 12.5.
    const float distance = glm::dot(onPlane - ray.origin, normal) / facing;
    if (distance < 0.f) return;  // the plane is behind the camera
    transform().SetPosition(ray.GetPoint(distance));
}

}  // namespace pombo::nails
