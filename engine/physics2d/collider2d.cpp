/*
 * Ties a collider component to the physics world and answers queries from the fixtures it holds
 * there. Enabling registers it with Physics2D, and disabling or destroying removes it; the setters
 * only record values or mark the shape as changed. The queries depend on binding_, which Physics2D
 * manages, and bounds and OverlapPoint call SyncTransforms before they read it. Collision2D
 * packages a contact as seen from one of its two colliders.
 */
#include "engine/physics2d/collider2d.h"

#include <atomic>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics2d/box2d_bridge.h"
#include "engine/physics2d/contact_listener2d.h"
#include "engine/physics2d/physics2d.h"

namespace vexa {
namespace {

uint64_t NextColliderId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

// Negative values become 0, and NaN or infinity gives the fallback, so -0.2 yields 0.
float Sanitized(float value, float fallback) { return std::isfinite(value) ? std::max(0.f, value) : fallback; }

}  // namespace

Collider2D::Collider2D() : id_(NextColliderId()) {}

Collider2D::~Collider2D() {
    if (binding_.index == Binding::kUnregistered) return;
    // The derived part of the object is already gone here, so virtual calls such as BuildShapes
    // can no longer reach a subclass.
    if (Physics2D* physics = Physics2D::Find()) physics->RemoveCollider(*this, false);
}

void Collider2D::OnEnable() { Physics2D::Install(Engine::current()).AddCollider(*this); }

void Collider2D::OnDisable() {
    if (Physics2D* physics = Physics2D::Find()) physics->RemoveCollider(*this, true);
}

void Collider2D::OnDestroy() {
    if (binding_.index == Binding::kUnregistered) return;
    if (Physics2D* physics = Physics2D::Find()) physics->RemoveCollider(*this, true);
}

void Collider2D::SetIsTrigger(bool trigger) { isTrigger_ = trigger; }

void Collider2D::SetOffset(Vec2 offset) {
    if (!IsFinite(offset) || offset == offset_) return;
    offset_ = offset;
    MarkShapeChanged();
}

// Reads the material on each call, so a change to a shared material shows up in the next value
// returned.
float Collider2D::friction() const {
    return material_ ? Sanitized(material_->friction, PhysicsMaterial2D::kDefaultFriction) : PhysicsMaterial2D::kDefaultFriction;
}

float Collider2D::bounciness() const {
    return material_ ? Sanitized(material_->bounciness, PhysicsMaterial2D::kDefaultBounciness) : PhysicsMaterial2D::kDefaultBounciness;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (binding_.attached) return binding_.attached;
    // Not placed yet (made this frame): the body the next step will put it on.
    if (Physics2D* physics = Physics2D::Find(); physics && binding_.index != Binding::kUnregistered && !binding_.body)
        return physics->FindAttachedBody(*this);
    // Reached, for instance, by a collider already placed on a static body of its own.
    return nullptr;
}

Bounds2D Collider2D::bounds() const {
    if (Physics2D* physics = Physics2D::Find()) physics->SyncTransforms();
    bool any = false;
    b2AABB total;
    for (const b2Fixture* f : binding_.fixtures) {
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
        // The first box is assigned rather than combined, because a fresh b2AABB holds no valid
        // corners to grow from.
        if (any) total.Combine(box);
        else total = box;
        any = true;
    }
    if (!any) {
        Vec3 p = transform().position();
        return {Vec2(p.x, p.y), Vec2(p.x, p.y)};
    }
    return {FromB2(total.lowerBound), FromB2(total.upperBound)};
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    if (!IsFinite(point)) return false;
    if (Physics2D* physics = Physics2D::Find()) physics->SyncTransforms();
    // One piece containing the point is enough; a collider without fixtures contains no point.
    for (const b2Fixture* f : binding_.fixtures)
        if (f->TestPoint(ToB2(point))) return true;
    return false;
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    Physics2D* physics = Physics2D::Find();
    return physics && physics->IsTouching(*this, other);
}

void Collider2D::DumpState(nlohmann::json& out) const {
    out["type"] = TypeName();
    out["isTrigger"] = isTrigger_;
    out["enabled"] = enabled();
    out["offset"] = {offset_.x, offset_.y};
    out["material"] = material_ ? nlohmann::json(material_->name) : nlohmann::json(nullptr);
    // These are the values in effect, with defaults filled in even when the material is null.
    out["friction"] = friction();
    out["bounciness"] = bounciness();
    out["shapes"] = shapeCount();
    DumpShape(out);
}

// ---------------------------------------------------------------------------------------------

Collision2D::Collision2D(Collider2D& other, Collider2D& self, Vec2 relativeVelocity, std::vector<ContactPoint2D> contacts)
    : other_(&other), self_(&self), relativeVelocity_(relativeVelocity), contacts_(std::move(contacts)) {}

// The names are seen from self: rigidbody() is the other collider's body, while otherRigidbody()
// is self's own.
Rigidbody2D* Collision2D::rigidbody() const { return other_->attachedRigidbody(); }
Rigidbody2D* Collision2D::otherRigidbody() const { return self_->attachedRigidbody(); }
GameObject& Collision2D::gameObject() const { return other_->gameObject(); }
Transform& Collision2D::transform() const { return other_->transform(); }

ContactPoint2D Collision2D::GetContact(int index) const {
    // A bad index gives a default contact instead of reading out of range.
    if (index < 0 || index >= contactCount()) return {};
    return contacts_[static_cast<size_t>(index)];
}

}  // namespace vexa
