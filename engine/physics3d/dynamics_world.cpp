/*
 * Runs the rigid body simulation on Bullet and keeps it in line with the scene's components. An
 * Entry ties a Bullet object to its colliders: a Rigidbody has one entry carrying its solid
 * colliders as a single shape, while a trigger or a bodiless collider has an entry of its own.
 * Step attaches what changed, copies transforms and forces into Bullet, advances it, writes the
 * poses back and gathers the touching pairs. Bullet reaches entries and shapes through raw
 * pointers, so objects leave the world before their entry goes, and shapes are kept until they are
 * replaced.
 */
#include "engine/physics3d/dynamics_world.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <btBulletDynamicsCommon.h>

#include "engine/core/game_object.h"
#include "engine/physics3d/bullet_bridge.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/rigidbody.h"

namespace vexa {
namespace {

using Entry = DynamicsWorld::Entry;

// Contact points further apart than this are near, not touching.
constexpr btScalar kTouchDistance = 0.01f;
// How far a child collider may drift under its body before its place in the compound is updated.
constexpr btScalar kChildSlack = 1e-4f;
constexpr int kMaxPointsPerPair = 4;
constexpr int kAllGroups = -1;

Entry* EntryOf(const btCollisionObject* object) { return object ? static_cast<Entry*>(object->getUserPointer()) : nullptr; }

bool IsBodyEntry(const Entry& e) { return e.body && !e.trigger; }
bool IsDynamicEntry(const Entry& e) { return IsBodyEntry(e) && !e.body->isKinematic(); }
// A trigger on a body has e.body set too but is a plain btCollisionObject, so the downcast is
// valid just for body entries.
btRigidBody* RigidOf(const Entry& e) { return IsBodyEntry(e) ? static_cast<btRigidBody*>(e.object.get()) : nullptr; }

bool Near(const btTransform& a, const btTransform& b) {
    // Opposite quaternions are the same rotation, hence the absolute dot product. It is the cosine
    // of half the angle between them, so a turn of up to about 1.6 degrees passes as near.
    return (a.getOrigin() - b.getOrigin()).length2() <= kChildSlack * kChildSlack &&
           std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - btScalar(1)) <= kChildSlack;
}

// Which collider of an entry a contact point belongs to: a compound reports its child's index.
Collider* ColliderIn(const Entry& e, int index) {
    if (e.colliders.empty()) return nullptr;
    // With three colliders, index 2 gives the third, while -1 or 3 falls back to the first. The
    // index fits e.colliders because RebuildBody adds the children in that order.
    if (e.colliders.size() == 1 || index < 0 || static_cast<size_t>(index) >= e.colliders.size()) return e.colliders[0];
    return e.colliders[static_cast<size_t>(index)];
}

Vec3 VelocityOf(const Entry& e) { return e.body ? e.body->velocity() : Vec3(0.f); }

// Where the body is taken to be before the step: a kinematic body's target, else its simulated place.
btTransform BodyPose(const Entry& e, const btDefaultMotionState& motion) {
    return e.body->isKinematic() ? motion.m_graphicsWorldTrans : e.object->getWorldTransform();
}

}  // namespace

// Decides which objects may touch at all: one side must be a body, two non-dynamic sides need a trigger
// between them, a body's parts never touch each other, and the layer table has the last word.
struct DynamicsWorld::PairFilter : public btOverlapFilterCallback {
    explicit PairFilter(const DynamicsWorld& w) : world(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const Entry* a = EntryOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const Entry* b = EntryOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b || a == b) return false;
        if (!a->body && !b->body) return false;
        if (a->body && a->body == b->body) return false;
        // A kinematic body against a static collider is dropped here, as neither could be pushed,
        // unless one is a trigger.
        if (!IsDynamicEntry(*a) && !IsDynamicEntry(*b) && !a->trigger && !b->trigger) return false;
        return world.LayersCollide(a->layer, b->layer);
    }
    const DynamicsWorld& world;
};

DynamicsWorld::DynamicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), configuration_.get())),
      filter_(std::make_unique<PairFilter>(*this)) {
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    world_->setGravity(ToBt(gravity_));
    // Static objects get their boxes updated when they move, not every step.
    world_->setForceUpdateAllAabbs(false);
    layerCollisions_.fill(0xFFFFFFFFu);
}

DynamicsWorld::~DynamicsWorld() {
    for (auto& [c, entry] : singles_) RemoveObject(*entry);
    for (auto& [rb, entry] : bodies_) {
        RemoveObject(*entry);
        // Velocities are saved while Bullet's body still exists; AddBody starts from these fields
        // if the component joins a world again.
        rb->velocity_ = rb->velocity();
        rb->angularVelocity_ = rb->angularVelocity();
        rb->body_ = nullptr;
        rb->world_ = nullptr;
        rb->colliderCount_ = 0;
    }
    carried_.clear();
    singles_.clear();
    bodies_.clear();
    world_.reset();
}

void DynamicsWorld::SetGravity(Vec3 gravity) {
    if (!IsFinite(gravity)) return;
    gravity_ = gravity;
    world_->setGravity(ToBt(gravity));
    // Bullet passes a new world gravity to awake bodies alone, so the settings are applied to each
    // body again and it is woken; a sleeping one would otherwise stay still under the new pull.
    for (Rigidbody* rb : bodyOrder_) {
        Entry& e = *bodies_[rb];
        ApplyBodySettings(e);
        if (rb->body_) rb->body_->activate(true);
    }
}

// ---------------------------------------------------------------------------------------------
// Layers

void DynamicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return;
    const uint32_t bitB = 1u << layerB, bitA = 1u << layerA;
    auto& rowA = layerCollisions_[static_cast<size_t>(layerA)];
    auto& rowB = layerCollisions_[static_cast<size_t>(layerB)];
    const uint32_t before = rowA;
    // The table is kept symmetric: for layers 2 and 5, bit 5 of row 2 and bit 2 of row 5 change
    // together. For a layer with itself both rows are the same one and the second write changes
    // nothing.
    rowA = ignore ? rowA & ~bitB : rowA | bitB;
    rowB = ignore ? rowB & ~bitA : rowB | bitA;
    if (rowA != before) pairsStale_ = true;
}

bool DynamicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const { return !LayersCollide(layerA, layerB); }

bool DynamicsWorld::LayersCollide(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return true;
    return (layerCollisions_[static_cast<size_t>(layerA)] >> layerB) & 1u;
}

// Bullet asks PairFilter when a pair forms and then keeps the pair, so a changed layer table takes
// effect by removing and adding the objects, which drops their pairs and forms them anew.
void DynamicsWorld::RefreshPairs() {
    pairsStale_ = false;
    for (auto& [rb, entry] : bodies_) {
        RemoveObject(*entry);
        AddObject(*entry);
    }
    for (auto& [c, entry] : singles_) {
        RemoveObject(*entry);
        AddObject(*entry);
    }
}

// ---------------------------------------------------------------------------------------------
// Bodies

void DynamicsWorld::AddBody(Rigidbody& rb) {
    if (rb.world_ == this) return;
    auto entry = std::make_unique<Entry>();
    entry->body = &rb;
    // Bullet needs a shape for a body in the world. This tiny sphere serves until RebuildBody has
    // colliders, and ApplyBodySettings turns off its contact response so that it pushes nothing.
    entry->placeholder = std::make_unique<btSphereShape>(btScalar(0.01));
    entry->motion = std::make_unique<btDefaultMotionState>();
    const Transform& t = rb.transform();
    rb.syncedPosition_ = t.position();
    rb.syncedRotation_ = t.rotation();
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, entry->placeholder.get());
    auto body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(entry.get());
    body->setWorldTransform(ToBt(rb.syncedPosition_, rb.syncedRotation_));
    body->setInterpolationWorldTransform(body->getWorldTransform());
    rb.body_ = body.get();
    rb.world_ = this;
    entry->object = std::move(body);
    entry->layer = rb.gameObject().layer();
    Entry& e = *entry;
    bodies_[&rb] = std::move(entry);
    bodyOrder_.push_back(&rb);
    // Needs the entry's object in place, and sets the factors the velocities below are multiplied
    // by: with Y frozen, a velocity of (2, 5, 0) starts as (2, 0, 0).
    ApplyBodySettings(e);
    if (!rb.isKinematic_) {
        rb.body_->setLinearVelocity(ToBt(rb.velocity_) * rb.body_->getLinearFactor());
        rb.body_->setAngularVelocity(ToBt(rb.angularVelocity_) * rb.body_->getAngularFactor());
    }
    AddObject(e);
}

void DynamicsWorld::RemoveBody(Rigidbody& rb) {
    auto it = bodies_.find(&rb);
    if (it == bodies_.end()) return;
    // Collected first because Detach erases from carried_. Triggers are included, since their
    // carriage names the body too. The colliders are attached afresh by the next Step that lists
    // them.
    std::vector<Collider*> riders;
    for (auto& [c, carriage] : carried_)
        if (carriage.body == &rb) riders.push_back(c);
    for (Collider* c : riders) Detach(*c);
    Entry& e = *it->second;
    rb.velocity_ = rb.velocity();
    rb.angularVelocity_ = rb.angularVelocity();
    WakeAround(*e.object);
    RemoveObject(e);
    rb.body_ = nullptr;
    rb.world_ = nullptr;
    rb.colliderCount_ = 0;
    bodies_.erase(it);
    bodyOrder_.erase(std::remove(bodyOrder_.begin(), bodyOrder_.end(), &rb), bodyOrder_.end());
}

void DynamicsWorld::Reconfigure(Rigidbody& rb) {
    auto it = bodies_.find(&rb);
    if (it == bodies_.end()) return;
    // Whether a body is kinematic decides how Bullet files it and what PairFilter answers, so it
    // is taken out and added again around the change.
    RemoveObject(*it->second);
    ApplyBodySettings(*it->second);
    AddObject(*it->second);
}

// Pushes the component's settings into Bullet's body. Inertia, contact response and sweep size
// depend on the current shape, which is why RebuildBody calls this after setting a new one and
// before the body returns to the world.
void DynamicsWorld::ApplyBodySettings(Entry& e) {
    Rigidbody& rb = *e.body;
    btRigidBody& body = *RigidOf(e);
    const bool solid = body.getCollisionShape() != e.placeholder.get();
    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (rb.isKinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (!solid) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(flags);
    body.setDamping(0, 0);  // drag is applied by the step itself (Bullet's damping tops out at 1)
    if (rb.isKinematic_) {
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        const btTransform now = ToBt(rb.syncedPosition_, rb.syncedRotation_);
        e.motion->setWorldTransform(now);
        body.setMotionState(e.motion.get());
        body.setWorldTransform(now);
        body.setInterpolationWorldTransform(now);
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setMotionState(nullptr);
        btVector3 inertia(0, 0, 0);
        const btCollisionShape* shape = body.getCollisionShape();
        // A compound takes its box's inertia; a concave shape has none of its own.
        if (shape->isConvex() || shape->isCompound()) shape->calculateLocalInertia(rb.mass_, inertia);
        body.setMassProps(rb.mass_, inertia);
        body.updateInertiaTensor();
        // activate() cannot leave DISABLE_DEACTIVATION, so without the forced state a body that
        // was kinematic would stay awake for good.
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
    const bool falls = rb.useGravity_ && !rb.isKinematic_;
    // Without the flag Bullet would hand the world's gravity to the body when it is added or when
    // world gravity changes, overriding the zero set below.
    body.setFlags(falls ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(falls ? ToBt(gravity_) : btVector3(0, 0, 0));
    const int c = rb.constraints_;
    auto free = [c](int flag) { return (c & flag) ? btScalar(0) : btScalar(1); };
    body.setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX), free(RigidbodyConstraints::FreezePositionY),
                                   free(RigidbodyConstraints::FreezePositionZ)));
    body.setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX), free(RigidbodyConstraints::FreezeRotationY),
                                    free(RigidbodyConstraints::FreezeRotationZ)));
    // Continuous detection sweeps a sphere inside the body whenever it moves more than half its
    // smallest size in one step.
    btScalar threshold = 0, radius = 0;
    if (rb.detection_ == CollisionDetectionMode::Continuous && solid && !rb.isKinematic_) {
        btTransform identity;
        identity.setIdentity();
        btVector3 lo, hi;
        body.getCollisionShape()->getAabb(identity, lo, hi);
        const btVector3 half = (hi - lo) * btScalar(0.5);
        // A shape whose box measures 1 by 0.2 by 1 has a smallest half size of 0.1, which gives a
        // threshold of 0.05 and a sphere radius of 0.08. The lower bound keeps the threshold above
        // zero, since zero switches the sweep off.
        const btScalar smallest = std::max(btScalar(1e-3), std::min({half.x(), half.y(), half.z()}));
        threshold = smallest * btScalar(0.5);
        radius = smallest * btScalar(0.8);
    }
    body.setCcdMotionThreshold(threshold);
    body.setCcdSweptSphereRadius(radius);
}

// Gives the body a new shape made from its colliders' current placements. The body is out of the
// world meanwhile, so its pairs and contacts are formed again for the new shape. Each collider in
// e.colliders must have its carriage in carried_, where the shape comes from.
void DynamicsWorld::RebuildBody(Entry& e) {
    Rigidbody& rb = *e.body;
    btRigidBody& body = *RigidOf(e);
    RemoveObject(e);
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(e.colliders.size()));
    std::vector<std::shared_ptr<btCollisionShape>> shapes;
    // Child places are relative to the body: with an unrotated body at (10, 0, 0), a collider at
    // (11, 0, 0) becomes a child at (1, 0, 0).
    const btTransform inverse = BodyPose(e, *e.motion).inverse();
    for (Collider* c : e.colliders) {
        const auto& p = c->binding_.placement;
        std::shared_ptr<btCollisionShape> shape = carried_[c].shape;
        compound->addChildShape(inverse * ToBt(p.origin, p.rotation), shape.get());
        shapes.push_back(std::move(shape));
    }
    // A lone convex collider at the body's origin is the body's shape itself: Bullet sweeps only
    // convex shapes for continuous detection.
    btTransform identity;
    identity.setIdentity();
    if (compound->getNumChildShapes() == 1 && compound->getChildShape(0)->isConvex() && Near(compound->getChildTransform(0), identity)) {
        body.setCollisionShape(compound->getChildShape(0));
        // A null e.compound is how UpdateChildPlacements recognises this case.
        compound.reset();
    } else {
        body.setCollisionShape(compound->getNumChildShapes() > 0 ? static_cast<btCollisionShape*>(compound.get()) : e.placeholder.get());
    }
    e.compound = std::move(compound);  // the old one goes only now that nothing uses it
    e.shapes = std::move(shapes);
    e.dirty = false;
    rb.colliderCount_ = static_cast<int>(e.colliders.size());
    ApplyBodySettings(e);
    AddObject(e);
}

// ---------------------------------------------------------------------------------------------
// Colliders

Rigidbody* DynamicsWorld::FindBody(const Collider& collider) const {
    for (const Transform* t = &collider.transform(); t; t = t->parent())
        if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->world_ == this) return rb;
    return nullptr;
}

// Puts a collider into the simulation in one of two ways. A solid one under a body joins that
// body's entry and is built into its shape later in the step; a trigger, or one without a body,
// gets an object of its own in singles_. A given body must already be in bodies_.
void DynamicsWorld::Attach(Collider& collider, Rigidbody* body, const std::shared_ptr<btCollisionShape>& shape) {
    Carriage carriage{nullptr, shape, body, collider.isTrigger()};
    if (body && !carriage.trigger) {
        Entry& e = *bodies_[body];
        e.colliders.push_back(&collider);
        e.dirty = true;
        carriage.entry = &e;
    } else {
        auto entry = std::make_unique<Entry>();
        entry->body = body;
        entry->colliders = {&collider};
        entry->shapes = {shape};
        entry->trigger = carriage.trigger;
        entry->layer = collider.gameObject().layer();
        entry->object = std::make_unique<btCollisionObject>();
        btCollisionObject& object = *entry->object;
        object.setCollisionShape(shape.get());
        object.setUserPointer(entry.get());
        int flags = body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (carriage.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        object.setCollisionFlags(flags);
        if (body) object.forceActivationState(DISABLE_DEACTIVATION);
        const auto& p = collider.binding_.placement;
        object.setWorldTransform(ToBt(p.origin, p.rotation));
        carriage.entry = entry.get();
        Entry& e = *entry;
        singles_[&collider] = std::move(entry);
        AddObject(e);
        WakeAround(object);
    }
    carried_[&collider] = carriage;
}

void DynamicsWorld::Detach(Collider& collider) {
    auto it = carried_.find(&collider);
    if (it == carried_.end()) return;
    Carriage carriage = it->second;
    carried_.erase(it);
    Entry& e = *carriage.entry;
    if (IsBodyEntry(e)) {
        e.colliders.erase(std::remove(e.colliders.begin(), e.colliders.end(), &collider), e.colliders.end());
        // At once: the compound may point into the collider's own data.
        RebuildBody(e);
        return;
    }
    // Has to come before the removal, because WakeAround does nothing for an object outside the
    // world. Sleeping bodies resting on this one would otherwise hang in the air.
    WakeAround(*e.object);
    RemoveObject(e);
    singles_.erase(&collider);
}

void DynamicsWorld::RemoveCollider(Collider& collider) { Detach(collider); }

void DynamicsWorld::AddObject(Entry& e) {
    // The broadphase handle tells whether the object is in the world, so adding twice or removing
    // twice does nothing. The group mask lets everything through and leaves the choice to
    // PairFilter.
    if (e.object->getBroadphaseHandle()) return;
    if (btRigidBody* body = RigidOf(e)) world_->addRigidBody(body, btBroadphaseProxy::DefaultFilter, kAllGroups);
    else world_->addCollisionObject(e.object.get(), btBroadphaseProxy::DefaultFilter, kAllGroups);
}

void DynamicsWorld::RemoveObject(Entry& e) {
    if (!e.object || !e.object->getBroadphaseHandle()) return;
    if (btRigidBody* body = RigidOf(e)) world_->removeRigidBody(body);
    else world_->removeCollisionObject(e.object.get());
}

// Wakes the sleeping bodies whose boxes meet the object's box grown by 0.1 on every side, so one
// resting 0.05 above is woken as well.
void DynamicsWorld::WakeAround(const btCollisionObject& object) {
    if (!object.getBroadphaseHandle() || bodies_.empty()) return;
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    const btVector3 margin(0.1f, 0.1f, 0.1f);
    lo -= margin;
    hi += margin;
    for (auto& [rb, entry] : bodies_) {
        btRigidBody* body = rb->body_;
        if (!body || body == &object || body->isActive()) continue;
        btVector3 blo, bhi;
        body->getAabb(blo, bhi);
        if (TestAabbAgainstAabb2(lo, hi, blo, bhi)) body->activate(true);
    }
}

// ---------------------------------------------------------------------------------------------
// The step

void DynamicsWorld::Step(float dt, const std::vector<Collider*>& colliders, std::vector<ContactTracker3D::Touch>& touching) {
    touching.clear();
    if (!(dt > 0.f)) return;
    // A collider whose shape, body or trigger flag changed is detached and attached again; one
    // that lost its shape is just detached. Colliders absent from the list are left as they are.
    for (Collider* c : colliders) {
        const std::shared_ptr<btCollisionShape>& shape = c->binding_.shape;
        Rigidbody* body = shape ? FindBody(*c) : nullptr;
        auto it = carried_.find(c);
        if (it != carried_.end() &&
            (!shape || it->second.shape != shape || it->second.body != body || it->second.trigger != c->isTrigger()))
            Detach(*c);
        if (shape && !carried_.count(c)) Attach(*c, body, shape);
    }
    for (Rigidbody* rb : bodyOrder_) {
        Entry& e = *bodies_[rb];
        // Syncing comes before the shape work, because child places are measured from the body's
        // pose and would be off by the whole move if it were still the old one.
        SyncBody(e, dt);
        if (e.dirty) RebuildBody(e);
        else UpdateChildPlacements(e);
    }
    for (auto& [c, entry] : singles_) SyncStatic(*entry);
    if (pairsStale_) RefreshPairs();
    // Zero substeps makes Bullet advance once by exactly dt, without splitting it or
    // interpolating.
    world_->stepSimulation(dt, 0);
    for (Rigidbody* rb : bodyOrder_) WriteBack(*bodies_[rb]);
    CollectTouches(touching);
}

void DynamicsWorld::SyncBody(Entry& e, float dt) {
    Rigidbody& rb = *e.body;
    btRigidBody& body = *RigidOf(e);
    if (const int layer = rb.gameObject().layer(); layer != e.layer) {
        e.layer = layer;
        RemoveObject(e);
        AddObject(e);
    }
    const Transform& t = rb.transform();
    const Vec3 position = t.position();
    const Quat rotation = t.rotation();
    // WriteBack leaves the synced pose equal to the Transform, so a difference means other code
    // moved the object and the body has to jump there.
    const bool moved = position != rb.syncedPosition_ || rotation != rb.syncedRotation_;
    rb.syncedPosition_ = position;
    rb.syncedRotation_ = rotation;
    if (!IsFinite(position)) return;
    const btTransform placed = ToBt(position, rotation);
    if (rb.isKinematic_) {
        // Bullet takes the move as the body's velocity for this step, so it pushes what it meets.
        e.motion->setWorldTransform(placed);
        rb.pendingForce_ = rb.pendingTorque_ = rb.pendingAngularAcceleration_ = rb.pendingTorqueImpulse_ = Vec3(0.f);
        return;
    }
    if (moved) {
        body.setWorldTransform(placed);
        body.setInterpolationWorldTransform(placed);
        body.activate(true);
    }
    if (body.isActive()) {
        // Dividing slows without ever reversing: speed 10 with drag 2 and dt 0.5 becomes 10 / 2 =
        // 5, where multiplying by 1 - drag * dt would turn negative once drag * dt passes 1.
        if (rb.drag_ > 0.f) body.setLinearVelocity(body.getLinearVelocity() / btScalar(1 + rb.drag_ * dt));
        if (rb.angularDrag_ > 0.f) body.setAngularVelocity(body.getAngularVelocity() / btScalar(1 + rb.angularDrag_ * dt));
    }
    // An angular acceleration goes straight to the velocity, whatever the inertia, while forces
    // and torques are summed by Bullet and take effect in the step. All four are then cleared so
    // that they act for one step.
    if (rb.pendingAngularAcceleration_ != Vec3(0.f))
        body.setAngularVelocity(body.getAngularVelocity() + ToBt(rb.pendingAngularAcceleration_ * dt) * body.getAngularFactor());
    if (rb.pendingForce_ != Vec3(0.f)) body.applyCentralForce(ToBt(rb.pendingForce_));
    if (rb.pendingTorque_ != Vec3(0.f)) body.applyTorque(ToBt(rb.pendingTorque_));
    if (rb.pendingTorqueImpulse_ != Vec3(0.f)) body.applyTorqueImpulse(ToBt(rb.pendingTorqueImpulse_));
    rb.pendingForce_ = rb.pendingTorque_ = rb.pendingAngularAcceleration_ = rb.pendingTorqueImpulse_ = Vec3(0.f);
}

// Follows colliders that moved relative to their body, without a full rebuild where a compound
// exists. Child i belongs to e.colliders[i], which holds because a changed list goes through
// RebuildBody first.
void DynamicsWorld::UpdateChildPlacements(Entry& e) {
    btRigidBody& body = *RigidOf(e);
    const btTransform inverse = BodyPose(e, *e.motion).inverse();
    if (!e.compound) {
        // The lone collider moved off the body's origin: it needs a compound now.
        if (e.colliders.size() != 1) return;
        const auto& p = e.colliders[0]->binding_.placement;
        btTransform identity;
        identity.setIdentity();
        if (!Near(inverse * ToBt(p.origin, p.rotation), identity)) RebuildBody(e);
        return;
    }
    if (e.compound->getNumChildShapes() == 0) return;
    bool changed = false;
    for (int i = 0; i < e.compound->getNumChildShapes(); ++i) {
        const auto& p = e.colliders[static_cast<size_t>(i)]->binding_.placement;
        const btTransform local = inverse * ToBt(p.origin, p.rotation);
        if (Near(local, e.compound->getChildTransform(i))) continue;
        e.compound->updateChildTransform(i, local, false);
        changed = true;
    }
    if (changed) {
        e.compound->recalculateLocalAabb();
        body.activate(true);
    }
}

void DynamicsWorld::SyncStatic(Entry& e) {
    Collider& c = *e.colliders[0];
    btCollisionObject& object = *e.object;
    if (const int layer = c.gameObject().layer(); layer != e.layer) {
        e.layer = layer;
        RemoveObject(e);
        AddObject(e);
    }
    const auto& p = c.binding_.placement;
    const btTransform placed = ToBt(p.origin, p.rotation);
    const btTransform& now = object.getWorldTransform();
    if (placed.getOrigin() == now.getOrigin() && placed.getRotation() == now.getRotation()) return;
    if (e.body) {
        object.setWorldTransform(placed);  // followers are active: their boxes update in the step
        return;
    }
    // Bodies near the old place may have lost their support and those near the new one may be hit,
    // so both are woken. The box is updated by hand since the step leaves static objects' boxes
    // alone.
    WakeAround(object);
    object.setWorldTransform(placed);
    world_->updateSingleAabb(&object);
    WakeAround(object);
}

void DynamicsWorld::WriteBack(Entry& e) {
    Rigidbody& rb = *e.body;
    btRigidBody& body = *RigidOf(e);
    if (rb.isKinematic_ || !body.isActive()) return;
    const btTransform& placed = body.getWorldTransform();
    const Vec3 position = FromBt(placed.getOrigin());
    const Quat rotation = FromBt(placed.getRotation());
    if (!IsFinite(position)) return;
    Transform& t = rb.transform();
    t.SetPosition(position);
    t.SetRotation(rotation);
    // Read back from the Transform instead of kept from Bullet: if setting the pose rounds it, the
    // raw values would look like a move to SyncBody in the next step.
    rb.syncedPosition_ = t.position();
    rb.syncedRotation_ = t.rotation();
}

void DynamicsWorld::CollectTouches(std::vector<ContactTracker3D::Touch>& touching) const {
    // Two compound bodies can touch through several collider pairs at once, so points are sorted
    // by the colliders they belong to, with one Touch per pair. The map holds positions, not
    // pointers, because touching may reallocate as it grows.
    std::map<std::pair<const Collider*, const Collider*>, size_t> index;
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const Entry* a = EntryOf(m->getBody0());
        const Entry* b = EntryOf(m->getBody1());
        if (!a || !b) continue;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > kTouchDistance) continue;
            Collider* ca = ColliderIn(*a, pt.m_index0);
            Collider* cb = ColliderIn(*b, pt.m_index1);
            if (!ca || !cb || ca == cb) continue;
            auto [it, fresh] = index.try_emplace({ca, cb}, touching.size());
            if (fresh) {
                ContactTracker3D::Touch t;
                t.first = ca;
                t.second = cb;
                t.trigger = a->trigger || b->trigger;
                t.velocityFirst = VelocityOf(*a);
                t.velocitySecond = VelocityOf(*b);
                touching.push_back(std::move(t));
            }
            ContactTracker3D::Touch& t = touching[it->second];
            // Further points are dropped, but the pair itself stays reported.
            if (static_cast<int>(t.forFirst.size()) >= kMaxPointsPerPair) continue;
            // Bullet's normal points from the second object towards the first.
            const Vec3 normal = FromBt(pt.m_normalWorldOnB);
            const float separation = static_cast<float>(pt.getDistance());
            // Each side gets the point on the other's surface and a normal towards itself: a first
            // collider resting on a floor gets (0, 1, 0), the floor gets (0, -1, 0).
            t.forFirst.push_back({FromBt(pt.getPositionWorldOnB()), normal, separation});
            t.forSecond.push_back({FromBt(pt.getPositionWorldOnA()), -normal, separation});
        }
    }
}

}  // namespace vexa
