#pragma once
// Lets a finger grab its object. A finger that goes down over one of the object's colliders (2D
// colliders through the camera's world point, 3D colliders through the registered ray cast) holds
// the object until it is lifted; only that first finger drives it. On each step the object's
// operations are called by name (fingerDownMessage on press, dragMessage every frame the held finger
// moves, upMessage on release), then the C++ callbacks, then anything subscribed (DragGesture).
// Screen elements over the finger block the press unless `ignoreUi`.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/math/ray.h"

namespace vexa {

class Camera;
class GameObject;
struct Touch;

enum class TouchGestureEvent { FingerDown, Drag, Up };

class TouchGesture : public Component {
public:
    // The object a ray hits in the 3D world, or null. Registered by the 3D physics; empty clears it.
    using Raycast3D = std::function<GameObject*(const Ray&)>;
    static void SetRaycast3D(Raycast3D raycast);
    static bool hasRaycast3D();

    using Callback = std::function<void(TouchGesture&)>;
    using Listener = std::function<void(TouchGesture&, TouchGestureEvent)>;

    // Operations called by name; an empty name sends nothing.
    std::string fingerDownMessage = "FingerDown";
    std::string dragMessage = "DragTouch";
    std::string upMessage = "TouchUp";
    // Off: an object without the operation is left alone quietly; on: it is warned about.
    bool requireReceiver = false;
    Callback onFingerDown;
    Callback onDrag;
    Callback onUp;

    bool ignoreUi = false;
    // On: the press only counts when this object's collider is the topmost one under the finger.
    bool onlyTopmost = false;
    // On: the drag step runs every frame of the hold, moving or not.
    bool dragWhileStill = false;
    bool use2D = true;
    bool use3D = true;
    int layerMask = -1;
    // Null: Camera::main() at the time of the press.
    Ref<Camera> camera;

    bool isHeld() const { return fingerId_ >= 0; }
    int fingerId() const { return fingerId_; }  // -1 when not held
    Vec2 screenPosition() const { return screen_; }
    Vec2 screenDelta() const { return screenDelta_; }  // this frame
    Vec2 pressScreenPosition() const { return pressScreen_; }
    // The finger on the plane facing the camera at the object's depth (taken at the press).
    Vec3 fingerWorldPosition() const { return world_; }
    Vec3 worldDelta() const { return worldDelta_; }  // this frame
    Vec3 pressWorldPosition() const { return pressWorld_; }
    float heldTime() const { return heldTime_; }  // scaled seconds since the press

    // Whether a finger at this screen point would land on this object (colliders only, no UI check).
    bool IsOver(Vec2 screenPoint) const;
    // Ends the hold as if the finger had been lifted (the up step runs).
    void Release();

    // Subscribers hear every step after the callbacks; the token removes them.
    int Subscribe(Listener listener);
    void Unsubscribe(int token);

    void Update() override;
    void OnDisable() override;
    void DumpState(nlohmann::json& out) const override;

private:
    Camera* ActiveCamera() const;
    bool Owns(const GameObject* hit) const;
    void Press(const Touch& touch, Camera& camera);
    void Track(const Touch& touch);
    // False when the step destroyed this component.
    bool Emit(TouchGestureEvent event);
    void Deliver(const std::string& message);
    Vec3 WorldAt(Vec2 screen) const;

    Ref<Camera> activeCamera_;
    int fingerId_ = -1;
    float depth_ = 0;
    Vec2 screen_{0, 0}, screenDelta_{0, 0}, pressScreen_{0, 0};
    Vec3 world_{0, 0, 0}, worldDelta_{0, 0, 0}, pressWorld_{0, 0, 0};
    float heldTime_ = 0;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListener_ = 1;
};

}  // namespace vexa
