/*
 * Holds the settings and motion of one physics body and passes them to a Bullet body while one
 * exists. Enabling adds the component to the physics system; disabling, destroying or destructing
 * it takes it out again. Setters that change how the body is built store the value and then ask
 * the world to reconfigure it. Velocity changes reach the Bullet body at once, while forces pile
 * up in pending fields until a step takes them in. Non-finite input is ignored, leaving the
 * previous state in place.
 */
#include "engine/physics3d/rigidbody.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics3d/bullet_bridge.h"
#include "engine/physics3d/dynamics_world.h"
#include "engine/physics3d/physics3d.h"

namespace vexa {
namespace {

// The floor keeps the division by mass_ in AddForce away from zero.
constexpr float kMinMass = 1e-4f;

bool Finite(float v) { return std::isfinite(v); }

}  // namespace

Rigidbody::~Rigidbody() { LeaveWorld(); }

void Rigidbody::LeaveWorld() {
    // Reached from disable, destroy and the destructor; without a world it does nothing.
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody::Reconfigure() {
    if (world_) world_->Reconfigure(*this);
}

// Install returns the existing system if there is one, so the first body enabled can also be what
// creates it.
void Rigidbody::OnEnable() { Physics3D::Install(Engine::current()).AddBody(*this); }

void Rigidbody::OnDisable() { LeaveWorld(); }

void Rigidbody::OnDestroy() { LeaveWorld(); }

void Rigidbody::SetMass(float mass) {
    if (!Finite(mass)) return;
    mass_ = std::max(mass, kMinMass);
    Reconfigure();
}

void Rigidbody::SetUseGravity(bool on) {
    if (useGravity_ == on) return;
    useGravity_ = on;
    Reconfigure();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    // A body let go starts from rest, as a kinematic one has no velocity of its own.
    velocity_ = Vec3(0.f);
    angularVelocity_ = Vec3(0.f);
    Reconfigure();
}

void Rigidbody::SetDrag(float drag) {
    // Only stored, with no Reconfigure, unlike mass or constraints.
    if (Finite(drag)) drag_ = std::max(drag, 0.f);
}

void Rigidbody::SetAngularDrag(float drag) {
    if (Finite(drag)) angularDrag_ = std::max(drag, 0.f);
}

void Rigidbody::SetConstraints(int constraints) {
    // Bits outside the six axis flags are dropped: FreezeAll is 126, so 3 is stored as 2.
    constraints_ = constraints & RigidbodyConstraints::FreezeAll;
    Reconfigure();
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    // Position flags survive both ways, but unfreezing clears all three rotation axes, even one
    // frozen on its own earlier. With FreezePositionX (2), freezing gives 114 and unfreezing gives
    // 2 again.
    SetConstraints(freeze ? constraints_ | RigidbodyConstraints::FreezeRotation : constraints_ & ~RigidbodyConstraints::FreezeRotation);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    if (detection_ == mode) return;
    detection_ = mode;
    Reconfigure();
}

// The Bullet body holds the live value; velocity_ answers only while there is no body.
Vec3 Rigidbody::velocity() const { return body_ ? FromBt(body_->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(Vec3 velocity) {
    if (!IsFinite(velocity)) return;
    // Stored before the body check, so a velocity set while out of the world is not lost.
    velocity_ = velocity;
    if (!body_ || isKinematic_) return;
    // The linear factor scales each axis, so an axis with factor 0 gets no velocity.
    body_->setLinearVelocity(ToBt(velocity) * body_->getLinearFactor());
    // A sleeping body is not moved by the simulation, so it has to be woken for the new velocity
    // to show.
    body_->activate(true);
}

Vec3 Rigidbody::angularVelocity() const { return body_ ? FromBt(body_->getAngularVelocity()) : angularVelocity_; }

void Rigidbody::SetAngularVelocity(Vec3 radiansPerSecond) {
    if (!IsFinite(radiansPerSecond)) return;
    angularVelocity_ = radiansPerSecond;
    if (!body_ || isKinematic_) return;
    body_->setAngularVelocity(ToBt(radiansPerSecond) * body_->getAngularFactor());
    body_->activate(true);
}

Vec3 Rigidbody::position() const { return transform().position(); }

Quat Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::MovePosition(Vec3 position) {
    if (IsFinite(position)) transform().SetPosition(position);
}

void Rigidbody::MoveRotation(Quat rotation) {
    // A zero quaternion has no direction and normalizing it would divide by zero.
    if (std::isfinite(rotation.w) && IsFinite(Vec3(rotation.x, rotation.y, rotation.z)) && glm::length(rotation) > 0.f)
        transform().SetRotation(glm::normalize(rotation));
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (!IsFinite(force) || isKinematic_) return;
    switch (mode) {
        case ForceMode::Force: pendingForce_ += force; break;
        // Converted with the mass at the time of the call: acceleration 3 on mass 2 adds a force
        // of 6, and a later SetMass does not rescale it.
        case ForceMode::Acceleration: pendingForce_ += force * mass_; break;
        // Takes effect at once, without waiting for the step: impulse 10 on mass 2 adds 5 to the
        // velocity.
        case ForceMode::Impulse: SetVelocity(velocity() + force / mass_); break;
        case ForceMode::VelocityChange: SetVelocity(velocity() + force); break;
    }
    WakeUp();
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    if (!IsFinite(torque) || isKinematic_) return;
    switch (mode) {
        case ForceMode::Force: pendingTorque_ += torque; break;
        // Kept apart from the torque because turning it into one takes the body's inertia, not
        // just its mass.
        case ForceMode::Acceleration: pendingAngularAcceleration_ += torque; break;
        case ForceMode::Impulse:
            // Bullet applies the impulse through the body's own inertia, so without a body it has
            // to wait in the pending field.
            if (body_) body_->applyTorqueImpulse(ToBt(torque));
            else pendingTorqueImpulse_ += torque;
            break;
        case ForceMode::VelocityChange: SetAngularVelocity(angularVelocity() + torque); break;
    }
    WakeUp();
}

void Rigidbody::Sleep() {
    if (body_ && !isKinematic_) {
        // Velocities are cleared first so that the body does not resume its old motion when it is
        // woken.
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
        body_->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    if (body_) body_->activate(true);
}

bool Rigidbody::IsSleeping() const { return body_ && !isKinematic_ && body_->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::DumpState(nlohmann::json& out) const {
    const Vec3 v = velocity();
    out["mass"] = mass_;
    out["useGravity"] = useGravity_;
    out["isKinematic"] = isKinematic_;
    out["velocity"] = {v.x, v.y, v.z};
    out["constraints"] = constraints_;
    out["inWorld"] = inWorld();
    out["colliders"] = colliderCount_;
    out["sleeping"] = IsSleeping();
}

}  // namespace vexa
