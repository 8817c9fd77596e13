/*
 * Runs a hold as a small state machine in which fingerId_ is the state: -1 is free, anything from
 * 0 up is the finger holding the object. Update either looks for a new finger over the object and
 * calls Press, or passes the held finger to Track, which ends in Release when the finger lifts.
 * These steps go through Emit, which tells the subscribers first, then the callback, then the
 * object by message. Handlers may release or destroy the gesture, so code after an Emit must not
 * assume that either still stands.
 */
#include "engine/gesture/touch_gesture.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/gesture/ui_blocking.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"

namespace vexa {

namespace {
// One hook serves all gestures; being a function-local static, it is built on first use, whatever
// the order of static initialisation.
TouchGesture::Raycast3D& Raycast3DHook() {
    static TouchGesture::Raycast3D hook;
    return hook;
}

const Touch* FindTouch(const Input& input, int fingerId) {
    for (const Touch& t : input.touches())
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool IsRelease(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
}  // namespace

void TouchGesture::SetRaycast3D(Raycast3D raycast) { Raycast3DHook() = std::move(raycast); }
bool TouchGesture::hasRaycast3D() { return static_cast<bool>(Raycast3DHook()); }

Camera* TouchGesture::ActiveCamera() const {
    if (Camera* c = camera.get()) return c;
    return Camera::main();
}

// A collider on a child object counts as the object's own.
bool TouchGesture::Owns(const GameObject* hit) const {
    return hit && (hit == &gameObject() || hit->transform().IsChildOf(&transform()));
}

bool TouchGesture::IsOver(Vec2 screenPoint) const {
    Camera* cam = ActiveCamera();
    if (!cam) return false;
    if (use2D) {
        if (Physics2D* physics = Physics2D::Find()) {
            const Vec3 world = cam->ScreenToWorldPoint(Vec3(screenPoint, 0.f));
            const Ray ray = cam->ScreenPointToRay(screenPoint);
            // For a perspective camera the 2D plane (z = 0) is where the ray crosses it.
            Vec2 point(world);
            // Solves origin.z + t * direction.z = 0: origin z -10 and direction z 0.8 give t =
            // 12.5. A ray almost parallel to the plane would divide by nearly zero, so it keeps
            // the point found above.
            if (!cam->orthographic && std::abs(ray.direction.z) > 1e-6f) point = Vec2(ray.GetPoint(-ray.origin.z / ray.direction.z));
            if (onlyTopmost) {
                if (Collider2D* top = physics->OverlapPoint(point, layerMask); top && Owns(&top->gameObject())) return true;
            } else {
                for (Collider2D* c : physics->OverlapPointAll(point, layerMask))
                    if (Owns(&c->gameObject())) return true;
            }
        }
    }
    if (use3D && hasRaycast3D())
        if (Owns(Raycast3DHook()(cam->ScreenPointToRay(screenPoint)))) return true;
    return false;
}

// Uses the camera and depth fixed at the press, so changing the main camera in mid-hold does not
// make the object jump. If that camera is gone, the last point stands.
Vec3 TouchGesture::WorldAt(Vec2 screen) const {
    Camera* cam = activeCamera_.get();
    if (!cam) return world_;
    return cam->ScreenToWorldPoint(Vec3(screen, depth_));
}

void TouchGesture::Update() {
    const Input& input = Engine::current().input();
    // Cleared first so that a frame without movement, or the press frame itself, reports zero.
    screenDelta_ = Vec2(0.f);
    worldDelta_ = Vec3(0.f);
    if (isHeld()) {
        if (const Touch* touch = FindTouch(input, fingerId_)) {
            Track(*touch);
        } else {
            Release();  // the finger vanished without an end phase
        }
        return;
    }
    for (const Touch& touch : input.touches()) {
        if (touch.phase != TouchPhase::Began) continue;
        if (!ignoreUi && IsFingerOverScreenElement(touch.fingerId)) continue;
        Camera* cam = ActiveCamera();
        if (!cam || !IsOver(touch.position)) continue;
        Press(touch, *cam);
        return;
    }
}

void TouchGesture::Press(const Touch& touch, Camera& cam) {
    activeCamera_ = Ref<Camera>(&cam);
    fingerId_ = touch.fingerId;
    const Transform& eye = cam.transform();
    // Distance along the view direction, not in a straight line: an object 3 to the side and 10
    // ahead has depth 10. WorldAt needs it and activeCamera_, so both are set before it is called.
    depth_ = glm::dot(transform().position() - eye.position(), eye.forward());
    screen_ = pressScreen_ = touch.position;
    world_ = pressWorld_ = WorldAt(touch.position);
    heldTime_ = 0.f;
    Emit(TouchGestureEvent::FingerDown);
}

void TouchGesture::Track(const Touch& touch) {
    heldTime_ += Time::deltaTime();
    const Vec2 previous = screen_;
    screen_ = touch.position;
    screenDelta_ = screen_ - previous;
    const Vec3 previousWorld = world_;
    world_ = WorldAt(screen_);
    worldDelta_ = world_ - previousWorld;
    const bool moved = screenDelta_ != Vec2(0.f);
    const bool release = IsRelease(touch.phase);
    // Drag goes out before the release, so movement in the finger's last frame still counts. False
    // means this component is gone and no member may be touched.
    if ((moved || dragWhileStill) && !Emit(TouchGestureEvent::Drag)) return;
    if (release) Release();
}

void TouchGesture::Release() {
    if (!isHeld()) return;
    // Cleared before Emit, so handlers see the hold as over and a nested Release returns at once.
    fingerId_ = -1;
    Emit(TouchGestureEvent::Up);
}

void TouchGesture::OnDisable() {
    // A hold cut short by deactivation still ends, so the object never stays grabbed.
    if (!isHeld()) return;
    fingerId_ = -1;
    // Loops over a copy because a listener may unsubscribe while it is being called.
    for (auto& [token, listener] : std::vector(listeners_)) listener(*this, TouchGestureEvent::Up);
    if (onUp) onUp(*this);
}

bool TouchGesture::Emit(TouchGestureEvent event) {
    // The token can be checked even after this object is freed; destroyed() is a member, so it is
    // asked only while the token is live.
    auto life = LifeToken();
    const auto alive = [&] { return !life.expired() && !destroyed(); };
    // Subscribers (movers) first, so the object is already where the finger is when the game hears it.
    for (auto& [token, listener] : std::vector(listeners_)) {
        if (!alive()) return false;
        listener(*this, event);
    }
    const Callback* callback = nullptr;
    const std::string* message = nullptr;
    switch (event) {
        case TouchGestureEvent::FingerDown: callback = &onFingerDown; message = &fingerDownMessage; break;
        case TouchGestureEvent::Drag: callback = &onDrag; message = &dragMessage; break;
        case TouchGestureEvent::Up: callback = &onUp; message = &upMessage; break;
    }
    const std::string name = *message;  // the callback may change the fields
    if (*callback && alive()) {
        // Runs a copy, since the callback may replace its own field or destroy the component that
        // holds it.
        Callback copy = *callback;
        copy(*this);
    }
    if (!alive()) return false;
    Deliver(name);
    return alive();
}

void TouchGesture::Deliver(const std::string& message) {
    if (message.empty()) return;
    // Unless told otherwise, quietly: an object is free to listen to only some of the steps.
    gameObject().SendMessage(message, {},
                             requireReceiver ? SendMessageOptions::RequireReceiver : SendMessageOptions::DontRequireReceiver);
}

// Tokens start at 1, which leaves 0 free to mean no subscription, as DragGesture uses it.
int TouchGesture::Subscribe(Listener listener) {
    const int token = nextListener_++;
    listeners_.emplace_back(token, std::move(listener));
    return token;
}

void TouchGesture::Unsubscribe(int token) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [&](auto& l) { return l.first == token; }),
                     listeners_.end());
}

void TouchGesture::DumpState(nlohmann::json& out) const {
    out["isHeld"] = isHeld();
    out["fingerId"] = fingerId_;
    out["fingerWorldPosition"] = {world_.x, world_.y, world_.z};
}

}  // namespace vexa
