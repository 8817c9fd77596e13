/*
 * Lets a finger drag the brush and reports to the shower whether it is over the pet. The gesture's
 * callbacks lead to FingerDown, DragTouch and TouchUp; FingerDown stores the depth and grip offset
 * that the other steps rely on, and Update casts from the last finger position while fingerTouch
 * is set. Lifting the finger or disabling the brush while held both end in Release.
 */
#include "pets/bath/pt_brush.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/gesture/touch_gesture.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "pets/bath/pt_shower.h"

namespace pombo {

void PT_Brush::Awake() {
    if (!spriteRenderer) spriteRenderer = vexa::Ref<vexa::SpriteRenderer>(gameObject().GetComponentInChildren<vexa::SpriteRenderer>(true));
    if (auto* gesture = GetComponent<vexa::TouchGesture>()) {
        // The callbacks hold a Ref and test it, so a gesture that outlives the brush does nothing.
        gesture->onFingerDown = [self = vexa::Ref<PT_Brush>(this)](vexa::TouchGesture& g) {
            if (self) self->FingerDown(g.screenPosition());
        };
        gesture->onDrag = [self = vexa::Ref<PT_Brush>(this)](vexa::TouchGesture& g) {
            if (self) self->DragTouch(g.screenPosition());
        };
        gesture->onUp = [self = vexa::Ref<PT_Brush>(this)](vexa::TouchGesture&) {
            if (self) self->TouchUp();
        };
    }
}

vexa::Camera* PT_Brush::Camera() const { return cam ? cam.get() : vexa::Camera::main(); }

// Uses the depth stored by FingerDown, so the brush stays at the same distance from the camera
// during a drag. Without a camera it gives the brush's own position.
vexa::Vec3 PT_Brush::WorldUnderFinger(vexa::Vec2 screen) const {
    vexa::Camera* camera = Camera();
    if (!camera) return transform().position();
    return camera->ScreenToWorldPoint({screen.x, screen.y, screenPoint.z});
}

void PT_Brush::Picture(int index) {
    if (vexa::SpriteRenderer* r = spriteRenderer.get(); r && brushSprites[static_cast<size_t>(index)])
        r->sprite = brushSprites[static_cast<size_t>(index)];
}

void PT_Brush::FingerDown(vexa::Vec2 screen) {
    vexa::Camera* camera = Camera();
    if (!camera) return;
    fingerTouch = true;
    touchPos = screen;
    // Must come before the offset, because WorldUnderFinger reads screenPoint.z.
    screenPoint = camera->WorldToScreenPoint(transform().position());
    // Keeps the grip, so the brush does not jump to the finger: brush at x 2 and finger at 1.5
    // give 0.5, and a finger moved to 3 puts the brush at 3.5.
    offset = transform().position() - WorldUnderFinger(screen);
    Picture(1);
}

void PT_Brush::DragTouch(vexa::Vec2 screen) {
    if (!fingerTouch) return;
    touchPos = screen;
    transform().SetPosition(WorldUnderFinger(screen) + offset);
}

void PT_Brush::Update() {
    if (!fingerTouch) return;
    vexa::RaycastHit hit;
    // Cast every frame from the last known finger position, so a finger held still keeps
    // reporting. A hit on anything without the pet's tag counts as not scrubbing.
    const vexa::Ray ray{WorldUnderFinger(touchPos), transform().forward()};
    const bool onPet = vexa::Physics3D::SphereCast(ray, kCastRadius, kCastDistance, vexa::Physics3D::kAllLayers, hit) && hit.gameObject &&
                       hit.gameObject->CompareTag(kPetTag);
    if (PT_Shower* bath = shower.get()) bath->RaycastActivation(onPet);
}

void PT_Brush::TouchUp() {
    transform().SetPosition(kRestPosition);
    Release();
}

// Ends a drag cut short, so the shower is not left believing the pet is being scrubbed; unlike
// TouchUp, it leaves the brush where it is.
void PT_Brush::OnDisable() {
    if (fingerTouch) Release();
}

void PT_Brush::Release() {
    fingerTouch = false;
    if (PT_Shower* bath = shower.get()) bath->RaycastActivation(false);
    Picture(0);
}

}  // namespace pombo
