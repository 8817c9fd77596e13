#pragma once
// A 2D physics body for its object. Dynamic bodies fall and are pushed, their transforms follow the
// simulation; kinematic bodies move only by their velocity or MovePosition and push dynamic ones;
// static bodies stay. Colliders on the object and its children (down to another body) shape it.
// The body exists only while the component is enabled on an active object; its velocities are kept
// across deactivation.
#include <limits>

#include "engine/core/component.h"
#include "engine/math/math.h"

class b2Body;

namespace vexa {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

namespace RigidbodyConstraints2D {
enum : int {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezeRotation = 4,
    FreezePosition = FreezePositionX | FreezePositionY,
    FreezeAll = FreezePosition | FreezeRotation,
};
}

const char* ToString(RigidbodyType2D type);

class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool kinematic) { SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    float angularVelocity() const;  // degrees per second, counter-clockwise
    void SetAngularVelocity(float degreesPerSecond);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float mass() const { return mass_; }
    void SetMass(float mass);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool simulated() const { return simulated_; }
    void SetSimulated(bool on);
    int constraints() const { return constraints_; }
    void SetConstraints(int constraints);
    bool freezeRotation() const { return (constraints_ & RigidbodyConstraints2D::FreezeRotation) != 0; }
    void SetFreezeRotation(bool freeze);

    // The body's place (x and y of the transform) and rotation about z in degrees.
    Vec2 position() const;
    void SetPosition(Vec2 position);
    float rotation() const;
    void SetRotation(float degrees);
    // Moves the body there during the next physics step; a kinematic body pushes what is in the way.
    void MovePosition(Vec2 position);
    void MoveRotation(float degrees);

    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    int attachedColliderCount() const { return colliderCount_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void DumpState(nlohmann::json& out) const override;

private:
    friend class Physics2D;
    static constexpr size_t kUnregistered = std::numeric_limits<size_t>::max();

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    Vec2 velocity_{0, 0};         // kept while there is no body
    float angularVelocity_ = 0;   // radians per second, while there is no body
    float gravityScale_ = 1;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool simulated_ = true;
    int constraints_ = RigidbodyConstraints2D::None;

    // ---- the physics world's side, managed by Physics2D ----
    b2Body* body_ = nullptr;
    size_t index_ = kUnregistered;
    int colliderCount_ = 0;
    bool massDirty_ = true;
    Vec3 syncedPosition_{0, 0, 0};  // the transform as last read or written by the physics
    Quat syncedRotation_{1, 0, 0, 0};
    Vec2 bodyPosition_{0, 0};       // the body's pose when the transform was last synced
    float bodyAngle_ = 0;
    bool hasMoveTarget_ = false, hasRotationTarget_ = false;
    Vec2 moveTarget_{0, 0};
    float rotationTarget_ = 0;  // radians
    Vec2 velocityBeforeMove_{0, 0};
    float angularVelocityBeforeMove_ = 0;
    Vec2 frozenPosition_{0, 0};
};

}  // namespace vexa
