#pragma once
// A 3D physics body for its object. Dynamic bodies fall and are pushed, their transforms follow the
// simulation; kinematic bodies follow their transforms (moved by code or by a moving parent) and push
// dynamic ones. Colliders on the object and its children (down to another body) shape it; a collider
// without a body is static. The body exists while the component is enabled on an active object; its
// velocities are kept across deactivation. Forces are taken in at the next fixed step.
#include <limits>

#include "engine/core/component.h"
#include "engine/math/math.h"

class btRigidBody;

namespace vexa {

class DynamicsWorld;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
// Continuous keeps fast small bodies from passing through thin colliders between two steps.
enum class CollisionDetectionMode { Discrete, Continuous };

namespace RigidbodyConstraints {
enum : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
}

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    // At least a small positive mass.
    void SetMass(float mass);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    // Velocity lost per second as a fraction: v /= 1 + drag × dt every step.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    int constraints() const { return constraints_; }
    // Frozen axes are world axes.
    void SetConstraints(int constraints);
    bool freezeRotation() const { return (constraints_ & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation; }
    void SetFreezeRotation(bool freeze);
    CollisionDetectionMode collisionDetectionMode() const { return detection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);

    Vec3 velocity() const;
    void SetVelocity(Vec3 velocity);
    Vec3 angularVelocity() const;  // radians per second about each world axis
    void SetAngularVelocity(Vec3 radiansPerSecond);

    // The body's place, as its transform has it.
    Vec3 position() const;
    Quat rotation() const;
    // A kinematic body gets there during the next step, pushing what is in the way; a dynamic one is
    // placed there at once.
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    bool inWorld() const { return body_ != nullptr; }
    int attachedColliderCount() const { return colliderCount_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void DumpState(nlohmann::json& out) const override;

private:
    friend class DynamicsWorld;
    void Reconfigure();
    void LeaveWorld();

    float mass_ = 1;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    int constraints_ = RigidbodyConstraints::None;
    CollisionDetectionMode detection_ = CollisionDetectionMode::Continuous;
    Vec3 velocity_{0, 0, 0};         // kept while there is no body
    Vec3 angularVelocity_{0, 0, 0};
    Vec3 pendingForce_{0, 0, 0};     // newtons, taken in at the next step
    Vec3 pendingTorque_{0, 0, 0};
    Vec3 pendingAngularAcceleration_{0, 0, 0};
    Vec3 pendingTorqueImpulse_{0, 0, 0};

    // ---- the simulation's side, managed by DynamicsWorld ----
    DynamicsWorld* world_ = nullptr;
    btRigidBody* body_ = nullptr;
    int colliderCount_ = 0;
    Vec3 syncedPosition_{0, 0, 0};  // the transform as last read or written by the physics
    Quat syncedRotation_{1, 0, 0, 0};
};

}  // namespace vexa
