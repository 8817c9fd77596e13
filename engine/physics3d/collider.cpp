/*
 * Ties a collider component to the 3D physics world. Enabling registers it with Physics3D;
 * disabling, destroying and the destructor all leave through LeaveWorld. Bounds and rays depend on
 * the binding that the world fills in, so out of the world they give an empty box and no hit.
 */
#include "engine/physics3d/collider.h"

#include <atomic>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics3d/bullet_bridge.h"
#include "engine/physics3d/physics3d.h"
#include "engine/physics3d/rigidbody.h"

namespace vexa {
namespace {

uint64_t NextColliderId() {
    // Atomic, so colliders constructed on different threads still get different ids.
    static std::atomic<uint64_t> next{1};
    return next++;
}

}  // namespace

Transform* RaycastHit::transform() const { return gameObject ? &gameObject->transform() : nullptr; }

Collider::Collider() : id_(NextColliderId()) {}

Collider::~Collider() { LeaveWorld(); }

void Collider::LeaveWorld(bool deliver) {
    if (binding_.physics) binding_.physics->RemoveCollider(*this, deliver);
}

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->inWorld()) return rb;
    return nullptr;
}

void Collider::SetCenter(Vec3 center) {
    // The shape is not marked changed, because the center belongs to the placement.
    if (IsFinite(center)) center_ = center;
}

Bounds Collider::bounds() const {
    if (!binding_.object) return Bounds(transform().position(), Vec3(0.f));
    btVector3 lo, hi;
    binding_.object->getCollisionShape()->getAabb(binding_.object->getWorldTransform(), lo, hi);
    return Bounds::FromMinMax(FromBt(lo), FromBt(hi));
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    Physics3D* physics = binding_.physics;
    return physics && physics->RaycastOne(*this, ray, maxDistance, hit);
}

void Collider::OnEnable() { Physics3D::Install(Engine::current()).AddCollider(*this); }

void Collider::OnDisable() { LeaveWorld(true); }

void Collider::OnDestroy() { LeaveWorld(true); }

void Collider::DumpState(nlohmann::json& out) const {
    out["isTrigger"] = isTrigger_;
    out["center"] = {center_.x, center_.y, center_.z};
    out["inWorld"] = inWorld();
    DumpShape(out);
}

}  // namespace vexa
