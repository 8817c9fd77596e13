/*
 * Keeps a Bullet query world in step with the colliders' transforms, answers ray, sphere-sweep and
 * overlap queries on it, and drives the separate dynamics world. SyncTransforms is the link
 * between the two sides: queries run it before they look, and Simulate runs it before and after
 * the step. The static query functions find the running engine's instance, wrap the layer mask and
 * trigger rule in a filter and pass it to CastRay, CastSphere or Overlap. Each collider's shape,
 * query object and last placement live in its binding_, which AddCollider, SyncCollider and
 * DropObject keep up to date.
 */
#include "engine/physics3d/physics3d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/gesture/touch_gesture.h"
#include "engine/physics3d/bullet_bridge.h"
#include "engine/physics3d/dynamics_world.h"
#include "engine/physics3d/rigidbody.h"

namespace vexa {
namespace {

// Collision objects whose broadphase box the ray crosses.
struct RayCandidateCallback : public btBroadphaseRayCallback {
    // Bullet's tree walk reads the inverse direction, the signs and the length from these fields.
    // Direction (0, 0, -1) gives the inverse (large, large, -1) and signs (0, 0, 1). The two
    // points must differ, or there is no direction to normalize.
    RayCandidateCallback(const btVector3& from, const btVector3& to) {
        btVector3 dir = to - from;
        dir.normalize();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0;
        }
        m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        // Every crossed box is kept, since the order of boxes in the tree says nothing about which
        // collider is hit first.
        if (Collider* c = ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject))) found.push_back(c);
        return true;
    }
    std::vector<Collider*> found;
};

struct SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
    // The filter is held by reference, so the callback must not outlive the call that supplied it.
    SweepCallback(const btVector3& from, const btVector3& to, const std::function<bool(const Collider&)>& accept)
        : ClosestConvexResultCallback(from, to), accept_(accept) {}
    // Replaces Bullet's own group and mask test: the filter alone decides, and objects without a
    // collider are passed over.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Collider* c = ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return c && accept_(*c);
    }
    // Returning the closest fraction unchanged for a starting overlap stores nothing, so the sweep
    // goes on and can still hit something farther along.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        // Touching at the very start is overlap, not a hit along the way.
        if (result.m_hitFraction <= btScalar(1e-6)) return m_closestHitFraction;
        triangle = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    int triangle = -1;

private:
    const std::function<bool(const Collider&)>& accept_;
};

struct OverlapCallback : public btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject& probe, const std::function<bool(const Collider&)>& accept)
        : probe_(probe), accept_(accept) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Collider* c = ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return c && accept_(*c);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (point.getDistance() > btScalar(0)) return 0;  // near, not touching
        // Bullet may hand over the pair in either order, so the probe can be on either side.
        const btCollisionObject* other = a->getCollisionObject() == &probe_ ? b->getCollisionObject() : a->getCollisionObject();
        // One collider can report many contact points, but is listed once.
        if (Collider* c = ColliderOf(other); c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
    std::vector<Collider*> found;

private:
    const btCollisionObject& probe_;
    const std::function<bool(const Collider&)>& accept_;
};

// These comparisons are exact: the smallest move counts, and a collider at rest costs no update in
// Bullet. Opposite quaternions describe the same rotation but count as different, which costs just
// one extra box update.
bool SameVec(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool SameQuat(Quat a, Quat b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

// The touch gestures pick 3D objects through this, on whichever engine runs.
GameObject* GesturePick(const Ray& ray) {
    RaycastHit hit;
    return Physics3D::Raycast(ray, hit) ? hit.gameObject : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Set-up

Physics3D& Physics3D::Install(Engine& engine) {
    // A second call returns the same instance and does not register the system again.
    if (Physics3D* existing = engine.FindService<Physics3D>()) return *existing;
    Physics3D& system = engine.SetService(std::make_unique<Physics3D>(engine));
    engine.AddSystem(&system);
    TouchGesture::SetRaycast3D(&GesturePick);
    return system;
}

// Null when no engine is running or none has this service; the static queries then report a miss
// or an empty list.
Physics3D* Physics3D::Find() {
    Engine* e = Engine::currentOrNull();
    return e ? e->FindService<Physics3D>() : nullptr;
}

// The collision world keeps plain pointers to the dispatcher, broadphase and configuration, so
// they must exist before it and outlast it.
Physics3D::Physics3D(Engine& engine)
    : engine_(engine),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      world_(std::make_unique<btCollisionWorld>(dispatcher_.get(), broadphase_.get(), configuration_.get())),
      dynamics_(std::make_unique<DynamicsWorld>()) {}

Physics3D::~Physics3D() {
    engine_.RemoveSystem(this);
    // Colliders still registered (the engine frees its services after its scenes, so normally none)
    // forget the world before it goes.
    for (Collider* c : colliders_) {
        // Needs world_ alive to take the object out, so this loop comes before the resets below.
        DropObject(*c);
        c->binding_.physics = nullptr;
    }
    colliders_.clear();
    contacts_.Clear();
    dynamics_.reset();
    world_.reset();
}

Vec3 Physics3D::gravity() const { return dynamics_->gravity(); }
void Physics3D::SetGravity(Vec3 gravity) { dynamics_->SetGravity(gravity); }
void Physics3D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) { dynamics_->IgnoreLayerCollision(layerA, layerB, ignore); }
bool Physics3D::GetIgnoreLayerCollision(int layerA, int layerB) const { return dynamics_->GetIgnoreLayerCollision(layerA, layerB); }
int Physics3D::bodyCount() const { return dynamics_->bodyCount(); }
void Physics3D::AddBody(Rigidbody& body) { dynamics_->AddBody(body); }

// The first sync gives the step current shapes and placements. The second brings the places
// written back by the bodies into the query world, so a query made while contacts are delivered
// sees the positions after the step. Open pairs keep the step running after the last body has
// gone, so that they can still end.
void Physics3D::Simulate(float dt) {
    SyncTransforms();
    // A world of static colliders alone has nothing to simulate or report.
    if (dynamics_->bodyCount() == 0 && contacts_.pairCount() == 0) return;
    dynamics_->Step(dt, colliders_, touching_);
    SyncTransforms();
    contacts_.Update(touching_);
    contacts_.Deliver();
}

// ---------------------------------------------------------------------------------------------
// Colliders in the world

void Physics3D::AddCollider(Collider& collider) {
    if (collider.binding_.physics == this) return;
    collider.binding_.physics = this;
    // Overlap results are sorted by this number. A collider that leaves and comes back gets a
    // higher one and moves to the end.
    collider.binding_.serial = nextSerial_++;
    collider.binding_.shapeDirty = true;
    colliders_.push_back(&collider);
    // Without a usable shape or place the collider still stays registered, and later syncs look at
    // it again.
    SyncCollider(collider);
}

// Both worlds have to let go, because the dynamics world holds shapes of its own through shared
// pointers. Calling this for a collider that is not registered here does nothing.
void Physics3D::RemoveCollider(Collider& collider, bool deliver) {
    if (collider.binding_.physics != this) return;
    dynamics_->RemoveCollider(collider);
    DropObject(collider);
    collider.binding_.physics = nullptr;
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &collider), colliders_.end());
    contacts_.EndPairsOf(collider, deliver);
}

// The object leaves the world before it is freed, and is freed before its shape, since Bullet
// holds plain pointers from world to object and from object to shape. The dirty mark makes the
// next sync with a finite place build everything anew.
void Physics3D::DropObject(Collider& collider) {
    Collider::Binding& b = collider.binding_;
    if (b.object && world_) world_->removeCollisionObject(b.object.get());
    b.object.reset();
    b.shape.reset();
    b.shapeDirty = true;
}

void Physics3D::SyncCollider(Collider& collider) {
    Collider::Binding& b = collider.binding_;
    const Transform& t = collider.transform();
    const Quat rotation = t.rotation();
    const Vec3 scale = t.lossyScale();
    const Vec3 center = collider.center();
    // The centre is scaled first, then rotated. Position (10, 0, 0), scale 2 and centre (1, 0, 0)
    // give (12, 0, 0) unrotated, and (10, 0, -2) after a quarter turn about y.
    const Vec3 origin = t.position() + rotation * (center * scale);
    if (!IsFinite(origin) || !IsFinite(scale)) {
        // The object is gone after the first warning, so a collider that stays non-finite does not
        // fill the log.
        if (b.object) {
            Log::Warning("physics3d: " + collider.gameObject().name() + " has no finite place and leaves the world");
            DropObject(collider);
        }
        return;
    }
    // Shapes are built for one scale, so a changed scale means a rebuild, while a change of place
    // or rotation only moves the object.
    const bool reshape = b.shapeDirty || collider.ShapeOutdated() || !SameVec(scale, b.placement.scale);
    const bool moved = !SameVec(origin, b.placement.origin) || !SameQuat(rotation, b.placement.rotation);
    b.placement = {origin, rotation, scale};
    if (reshape) {
        DropObject(collider);
        // Must follow DropObject, which sets the mark again; the other way round the shape would
        // be rebuilt at every sync.
        b.shapeDirty = false;
        b.shape = collider.BuildShape(scale);
        // No shape means no object: queries do not find the collider until something about its
        // shape changes.
        if (!b.shape) return;
        b.object = std::make_unique<btCollisionObject>();
        b.object->setCollisionShape(b.shape.get());
        // Bullet's callbacks receive only collision objects; this pointer ties each one to its
        // collider.
        b.object->setUserPointer(&collider);
        b.object->setCollisionFlags(b.object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
        b.object->setWorldTransform(ToBt(origin, rotation));
        world_->addCollisionObject(b.object.get());
    } else if (moved && b.object) {
        b.object->setWorldTransform(ToBt(origin, rotation));
        // Without this the broadphase would go on finding the collider at its old place.
        world_->updateSingleAabb(b.object.get());
    }
}

// Visits every registered collider at each query and step. One that has not changed costs only the
// reading of its transform and the comparisons.
void Physics3D::SyncTransforms() {
    for (Collider* c : colliders_) SyncCollider(*c);
}

// ---------------------------------------------------------------------------------------------
// Queries

bool Physics3D::Accepts(const Collider& collider, int layerMask, QueryTriggerInteraction triggers) const {
    // The trigger rule comes first and applies even when the mask takes all layers.
    if (collider.isTrigger()) {
        const bool hit = triggers == QueryTriggerInteraction::Collide ||
                         (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers_);
        if (!hit) return false;
    }
    if (layerMask == kAllLayers) return true;
    const int layer = collider.gameObject().layer();
    // The range test must precede the shift, which is undefined for negative or too large counts.
    // Layer 5 with mask 32 gives 32 >> 5 = 1 and is accepted; the unsigned cast keeps the sign of
    // a mask out of the shift.
    return layer >= 0 && layer < kLayerCount && ((static_cast<uint32_t>(layerMask) >> layer) & 1u);
}

float Physics3D::ReachWithinWorld(const Ray& ray, float maxDistance) const {
    // Infinite and NaN distances become the longest ray allowed.
    float reach = std::min(std::isfinite(maxDistance) ? maxDistance : kMaxRayDistance, kMaxRayDistance);
    if (colliders_.empty()) return reach;
    btVector3 lo, hi;
    broadphase_->getBroadphaseAabb(lo, hi);
    // The farthest corner of the world's box bounds every hit.
    const Vec3 far = glm::max(glm::abs(FromBt(lo) - ray.origin), glm::abs(FromBt(hi) - ray.origin));
    // For a world box from -10 to 10 on each axis and an origin at (0, 0, -50), the farthest
    // offsets are (10, 10, 60), about 61.6 long, so a ray of 1000 is cut to about 62.6. Bullet's
    // hit fraction is finer over the shorter ray.
    return std::min(reach, glm::length(far) + 1.f);
}

// Tests boxes only, so a candidate may still be missed by the ray. The filter runs here, which
// spares rejected colliders the exact test.
std::vector<Collider*> Physics3D::RayCandidates(const Ray& ray, float length, const Filter& accept) {
    const btVector3 from = ToBt(ray.origin), to = ToBt(ray.GetPoint(length));
    RayCandidateCallback candidates(from, to);
    broadphase_->rayTest(from, to, candidates);
    std::vector<Collider*> out;
    for (Collider* c : candidates.found)
        if (accept(*c) && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    return out;
}

std::vector<RaycastHit> Physics3D::CastRay(const Ray& ray, float maxDistance, bool all, const Filter& accept) {
    std::vector<RaycastHit> hits;
    // An infinite maxDistance passes and is cut below; zero, negative and NaN distances give no
    // hits.
    if (!IsFinite(ray.origin) || !IsFinite(ray.direction) || !(maxDistance > 0.f)) return hits;
    SyncTransforms();
    const float length = ReachWithinWorld(ray, maxDistance);
    float nearest = length;
    for (Collider* c : RayCandidates(ray, length, accept)) {
        RaycastHit hit;
        // When only the closest hit is wanted, each hit shortens the search for the rest: after
        // one at 7 the next collider is tested up to 7, and a hit at 3 replaces it. With all hits
        // wanted, each collider adds at most one.
        if (!c->IntersectRay(ray, all ? length : nearest, hit)) continue;
        hit.collider = c;
        hit.gameObject = &c->gameObject();
        if (!all) {
            // Ties go to the older collider.
            if (!hits.empty() && (hit.distance > hits[0].distance ||
                                  (hit.distance == hits[0].distance && c->id() > hits[0].collider->id())))
                continue;
            hits.assign(1, hit);
            nearest = hit.distance;
        } else {
            hits.push_back(hit);
        }
    }
    // Sorting by distance and then by id makes the result independent of the order in the tree.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.collider->id() < b.collider->id();
    });
    return hits;
}

// The filter lets just this collider through, so others in front do not hide it, and neither its
// layer nor its trigger state matters.
bool Physics3D::RaycastOne(Collider& collider, const Ray& ray, float maxDistance, RaycastHit& hit) {
    auto hits = CastRay(ray, maxDistance, false, [&collider](const Collider& c) { return &c == &collider; });
    if (hits.empty()) return false;
    hit = hits[0];
    return true;
}

bool Physics3D::CastSphere(const Ray& ray, float radius, float maxDistance, RaycastHit& hit, const Filter& accept) {
    if (!IsFinite(ray.origin) || !IsFinite(ray.direction) || !(radius > 0.f) || !std::isfinite(radius) || !(maxDistance > 0.f))
        return false;
    SyncTransforms();
    // The sweep runs one radius past the reach, so its fraction refers to this longer path and the
    // result has to be checked against maxDistance afterwards. With maxDistance 10, radius 1 and a
    // length of 11, a fraction of 0.5 is a hit at 5.5, while 0.95 gives 10.45 and is refused.
    const float length = ReachWithinWorld(ray, maxDistance) + radius;
    const Vec3 end = ray.GetPoint(length);
    btSphereShape probe(radius);
    SweepCallback sweep(ToBt(ray.origin), ToBt(end), accept);
    world_->convexSweepTest(&probe, ToBt(ray.origin, QuatIdentity()), ToBt(end, QuatIdentity()), sweep);
    if (!sweep.hasHit()) return false;
    Collider* c = ColliderOf(sweep.m_hitCollisionObject);
    if (!c) return false;
    RaycastHit out;
    out.collider = c;
    out.gameObject = &c->gameObject();
    // This is how far the sphere's centre travels, not the distance from the origin to the contact
    // point.
    out.distance = static_cast<float>(sweep.m_closestHitFraction) * length;
    if (out.distance > maxDistance) return false;
    out.point = FromBt(sweep.m_hitPointWorld);
    const Vec3 n = FromBt(sweep.m_hitNormalWorld);
    out.normal = glm::length(n) > 0.f ? glm::normalize(n) : -ray.direction;
    // Reads the point set above. The caller's hit is written only after this, so a miss leaves it
    // unchanged.
    c->CompleteHit(out, sweep.triangle);
    hit = out;
    return true;
}

std::vector<Collider*> Physics3D::Overlap(const btCollisionShape& shape, Vec3 center, Quat orientation, const Filter& accept) {
    if (!IsFinite(center)) return {};
    SyncTransforms();
    btCollisionObject probe;
    // Bullet takes a non-const shape here, hence the cast. The probe is never added to the world,
    // so it cannot turn up in its own results.
    probe.setCollisionShape(const_cast<btCollisionShape*>(&shape));
    probe.setWorldTransform(ToBt(center, orientation));
    OverlapCallback overlaps(probe, accept);
    world_->contactTest(&probe, overlaps);
    // Puts the colliders in the order they were registered rather than the order Bullet met them.
    std::sort(overlaps.found.begin(), overlaps.found.end(),
              [](const Collider* a, const Collider* b) { return a->binding_.serial < b->binding_.serial; });
    return overlaps.found;
}

// ---- the static front: the running engine's world ----

bool Physics3D::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit, QueryTriggerInteraction triggers) {
    Physics3D* p = Find();
    if (!p) return false;
    // The filter captures locals by reference, which holds because CastRay uses it only during the
    // call.
    auto hits = p->CastRay(ray, maxDistance, false, [&](const Collider& c) { return p->Accepts(c, layerMask, triggers); });
    if (hits.empty()) return false;
    hit = hits[0];
    return true;
}

bool Physics3D::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    return Raycast(ray, maxDistance, layerMask, hit);
}

std::vector<RaycastHit> Physics3D::RaycastAll(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    Physics3D* p = Find();
    if (!p) return {};
    return p->CastRay(ray, maxDistance, true, [&](const Collider& c) { return p->Accepts(c, layerMask, triggers); });
}

bool Physics3D::SphereCast(const Ray& ray, float radius, float maxDistance, int layerMask, RaycastHit& hit,
                           QueryTriggerInteraction triggers) {
    Physics3D* p = Find();
    if (!p) return false;
    return p->CastSphere(ray, radius, maxDistance, hit, [&](const Collider& c) { return p->Accepts(c, layerMask, triggers); });
}

std::vector<Collider*> Physics3D::OverlapShape(const btCollisionShape& shape, Vec3 center, Quat orientation, int layerMask,
                                               QueryTriggerInteraction triggers) {
    Physics3D* p = Find();
    if (!p) return {};
    return p->Overlap(shape, center, orientation, [&](const Collider& c) { return p->Accepts(c, layerMask, triggers); });
}

std::vector<Collider*> Physics3D::OverlapSphere(Vec3 center, float radius, int layerMask, QueryTriggerInteraction triggers) {
    if (!(radius >= 0.f) || !std::isfinite(radius)) return {};
    // A radius of 0 is allowed and asks about a point, as a tiny sphere.
    btSphereShape shape(std::max(radius, 1e-6f));
    return OverlapShape(shape, center, QuatIdentity(), layerMask, triggers);
}

std::vector<Collider*> Physics3D::OverlapBox(Vec3 center, Vec3 halfExtents, Quat orientation, int layerMask,
                                             QueryTriggerInteraction triggers) {
    // A quaternion of length zero cannot be normalized, so it gives an empty result.
    if (!IsFinite(halfExtents) || !std::isfinite(orientation.w) || !(glm::length(orientation) > 0.f)) return {};
    // Negative half extents count by their size, and a flat box gets a tiny thickness on its zero
    // axes.
    btBoxShape shape(ToBt(glm::max(glm::abs(halfExtents), Vec3(1e-6f))));
    shape.setMargin(0);  // the margin would round the corners outwards
    return OverlapShape(shape, center, glm::normalize(orientation), layerMask, triggers);
}

std::vector<Collider*> Physics3D::OverlapCapsule(Vec3 point0, Vec3 point1, float radius, int layerMask,
                                                 QueryTriggerInteraction triggers) {
    if (!IsFinite(point0) || !IsFinite(point1) || !(radius >= 0.f) || !std::isfinite(radius)) return {};
    const Vec3 axis = point1 - point0;
    const float length = glm::length(axis);
    const float r = std::max(radius, 1e-6f);
    // Ends this close give no usable direction to divide out, so the capsule is treated as a
    // sphere.
    if (length < 1e-6f) {
        btSphereShape sphere(r);
        return OverlapShape(sphere, point0, QuatIdentity(), layerMask, triggers);
    }
    // Bullet's capsule runs along y: turn y onto the axis.
    btCapsuleShape shape(r, length);
    // Bullet's height is the distance between the cap centres: ends 4 apart with radius 1 make a
    // capsule 6 long, and length goes in as it is. Ends at (0, 0, 0) and (4, 0, 0) put the centre
    // at (2, 0, 0), with y turned onto x.
    return OverlapShape(shape, (point0 + point1) * 0.5f, FromToRotation(Vec3s::up, axis / length), layerMask, triggers);
}

}  // namespace vexa
