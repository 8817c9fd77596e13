/*
 * Keeps a body's settings in the component and mirrors them into a Box2D body while one exists.
 * OnEnable registers the component with Physics2D, and OnDisable or OnDestroy takes it out again.
 * Without a body the setters still store their values, and the getters fall back to those or to
 * the transform, whereas forces are dropped. Angles are degrees for callers but radians in the
 * stored spin, the rotation target and Box2D. Numeric input that is not finite is logged and
 * ignored, leaving the old value in place.
 */
#include "engine/physics2d/rigidbody2d.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics2d/box2d_bridge.h"
#include "engine/physics2d/physics2d.h"

namespace vexa {
namespace {

bool Finite(float v, const char* what) {
    if (std::isfinite(v)) return true;
    Log::Warning(std::string("physics2d: ignored a non-finite ") + what);
    return false;
}

// The && stops at the first bad part, so a vector with both parts bad is logged once.
bool Finite(Vec2 v, const char* what) { return Finite(v.x, what) && Finite(v.y, what); }

}  // namespace

const char* ToString(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic: return "Dynamic";
        case RigidbodyType2D::Kinematic: return "Kinematic";
        case RigidbodyType2D::Static: return "Static";
    }
    // Reached only by a value outside the enum.
    return "Dynamic";
}

Rigidbody2D::~Rigidbody2D() {
    // Skips the world when the body was never registered or is already marked as out of it.
    if (index_ == kUnregistered) return;
    if (Physics2D* physics = Physics2D::Find()) physics->RemoveBody(*this, false);
}

// Enabling goes through Install, while the ways out use Find and do nothing when it returns null.
void Rigidbody2D::OnEnable() { Physics2D::Install(Engine::current()).AddBody(*this); }

void Rigidbody2D::OnDisable() {
    if (Physics2D* physics = Physics2D::Find()) physics->RemoveBody(*this, true);
}

void Rigidbody2D::OnDestroy() {
    if (index_ == kUnregistered) return;
    if (Physics2D* physics = Physics2D::Find()) physics->RemoveBody(*this, true);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == type_) return;
    type_ = type;
    // Without a body the stored type is enough.
    if (!body_) return;
    body_->SetType(type == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                   : type == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                        : b2_staticBody);
    if (Physics2D* physics = Physics2D::Find()) {
        // Box2D's SetType recomputes the mass data from the fixtures, so the component's own mass
        // has to be applied again afterwards.
        physics->ApplyMass(*this);
        physics->WakeNeighbours(*body_);
    }
}

Vec2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    if (!Finite(velocity, "velocity")) return;
    // Stored even when a body exists, though velocity() prefers the body's live value.
    velocity_ = velocity;
    if (body_) body_->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const { return (body_ ? body_->GetAngularVelocity() : angularVelocity_) * kRad2Deg; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!Finite(degreesPerSecond, "angular velocity")) return;
    // A body that may not turn keeps still (the solver would still integrate a set spin).
    angularVelocity_ = freezeRotation() ? 0.f : degreesPerSecond * kDeg2Rad;
    if (body_) body_->SetAngularVelocity(angularVelocity_);
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (!Finite(scale, "gravity scale")) return;
    gravityScale_ = scale;
    if (!body_) return;
    body_->SetGravityScale(scale);
    // Box2D does not integrate sleeping bodies, so without waking it a resting body would ignore
    // the new gravity.
    body_->SetAwake(true);
}

void Rigidbody2D::SetMass(float mass) {
    if (!Finite(mass, "mass")) return;
    // Zero and negative masses become 0.0001, which keeps the mass positive and its inverse
    // finite.
    mass_ = std::max(1e-4f, mass);
    if (Physics2D* physics = Physics2D::Find(); physics && body_) physics->ApplyMass(*this);
}

void Rigidbody2D::SetDrag(float drag) {
    if (!Finite(drag, "drag")) return;
    // Negative damping would speed the body up, so it is raised to 0.
    drag_ = std::max(0.f, drag);
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    if (!Finite(drag, "angular drag")) return;
    angularDrag_ = std::max(0.f, drag);
    if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetSimulated(bool on) {
    if (on == simulated_) return;
    simulated_ = on;
    if (Physics2D* physics = Physics2D::Find(); physics && body_) physics->OnSimulatedChanged(*this);
}

void Rigidbody2D::SetConstraints(int constraints) {
    // Drops bits outside the three known flags.
    constraints &= RigidbodyConstraints2D::FreezeAll;
    // Only newly set flags count: going from 4 (rotation) to 7 (all) gives 3, so the current place
    // is recorded as the frozen one. Setting 7 again gives 0 and keeps the recorded place.
    const int added = constraints & ~constraints_;
    constraints_ = constraints;
    if (added & RigidbodyConstraints2D::FreezePosition) frozenPosition_ = position();
    if (!body_) return;
    const bool fixed = freezeRotation();
    if (fixed != body_->IsFixedRotation()) {
        // SetFixedRotation also resets Box2D's mass data, hence the ApplyMass after it. The
        // comparison above avoids this work when the rotation flag did not change.
        body_->SetFixedRotation(fixed);
        if (Physics2D* physics = Physics2D::Find()) physics->ApplyMass(*this);
    }
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    SetConstraints(freeze ? constraints_ | RigidbodyConstraints2D::FreezeRotation : constraints_ & ~RigidbodyConstraints2D::FreezeRotation);
}

Vec2 Rigidbody2D::position() const {
    if (body_) return FromB2(body_->GetPosition());
    Vec3 p = transform().position();
    return Vec2(p.x, p.y);
}

float Rigidbody2D::rotation() const { return (body_ ? body_->GetAngle() : PlanarAngle(transform().rotation())) * kRad2Deg; }

void Rigidbody2D::SetPosition(Vec2 position) {
    if (!Finite(position, "position")) return;
    Transform& t = transform();
    // Keeps the transform's z, which the 2D simulation has no say in.
    t.SetPosition(Vec3(position.x, position.y, t.position().z));
    // The frozen place moves along, so it does not keep naming the spot the body was moved away
    // from.
    frozenPosition_ = position;
    if (Physics2D* physics = Physics2D::Find(); physics && body_) physics->SyncBody(*this);
}

void Rigidbody2D::SetRotation(float degrees) {
    if (!Finite(degrees, "rotation")) return;
    Transform& t = transform();
    // Only the turn about z is replaced; x and y keep their present angles.
    Vec3 e = t.eulerAngles();
    t.SetEulerAngles(Vec3(e.x, e.y, degrees));
    if (Physics2D* physics = Physics2D::Find(); physics && body_) physics->SyncBody(*this);
}

void Rigidbody2D::MovePosition(Vec2 position) {
    if (!Finite(position, "position")) return;
    // Only records the target, so a second call before it is used replaces the first. The flag is
    // needed because (0, 0) is a valid target.
    moveTarget_ = position;
    hasMoveTarget_ = true;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!Finite(degrees, "rotation")) return;
    rotationTarget_ = degrees * kDeg2Rad;
    hasRotationTarget_ = true;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!body_ || !Finite(force, "force")) return;
    // An impulse changes the velocity at once: 10 on a body of mass 2 adds 5. A force is gathered
    // and acts over the next step. The true argument wakes a sleeping body.
    if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter(ToB2(force), true);
    else body_->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    if (!body_ || !Finite(force, "force") || !Finite(worldPoint, "position")) return;
    // A point away from the centre of mass also makes the body spin, unless its rotation is fixed.
    if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
    else body_->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_ || !Finite(torque, "torque")) return;
    if (mode == ForceMode2D::Impulse) body_->ApplyAngularImpulse(torque, true);
    else body_->ApplyTorque(torque, true);
}

void Rigidbody2D::Sleep() {
    if (body_) body_->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

// Static bodies and components without a body report false here, so IsAwake() is true for them.
bool Rigidbody2D::IsSleeping() const { return body_ && type_ != RigidbodyType2D::Static && !body_->IsAwake(); }

void Rigidbody2D::DumpState(nlohmann::json& out) const {
    const Vec2 v = velocity();
    out["bodyType"] = ToString(type_);
    out["velocity"] = {v.x, v.y};
    out["angularVelocity"] = angularVelocity();
    out["simulated"] = simulated_;
    out["mass"] = mass_;
    out["gravityScale"] = gravityScale_;
    out["sleeping"] = IsSleeping();
}

}  // namespace vexa
