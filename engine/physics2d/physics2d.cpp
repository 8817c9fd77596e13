/*
 * Keeps a Box2D world in line with the scene's bodies and colliders, steps it and answers queries
 * on it. SyncTransforms carries moved transforms, changed attachments, shapes and masses into the
 * world; Simulate calls it, steps, writes the new poses back and then lets the contact tracker
 * call listeners. Queries sync first as well, so they see objects moved since the last step. Dirty
 * flags and attachEpoch_ put off rebuilding until the next sync, and methods that change the
 * world's structure do nothing while it is locked.
 */
#include "engine/physics2d/physics2d.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics2d/box2d_bridge.h"
#include "engine/physics2d/convex_decomposition.h"
#include "engine/physics2d/kinematic_trigger_overlaps.h"

namespace vexa {
namespace {

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    return b2_dynamicBody;
}

// Applied to a point from right to left: scale, then rotation, then translation.
Mat4 LocalMatrix(const Transform& t) {
    return glm::translate(Mat4(1.f), t.localPosition()) * glm::mat4_cast(t.localRotation()) * glm::scale(Mat4(1.f), t.localScale());
}

// Writes the physics rotation about z back while keeping any x and y turn the transform has.
Quat WithPlanarAngle(Quat current, float radians) {
    const float degrees = radians * kRad2Deg;
    // A turn about z alone is built straight from the angle, which avoids a round trip through
    // Euler angles.
    if (std::fabs(current.x) < 1e-6f && std::fabs(current.y) < 1e-6f) return AngleAxis(degrees, Vec3s::forward);
    Vec3 euler = EulerFromQuat(current);
    return QuatFromEuler(euler.x, euler.y, degrees);
}

// Smallest corner spacing and area a polygon may have before the solver rejects it.
constexpr float kMinCornerSpacing = b2_linearSlop;
constexpr float kMinPolygonArea = 1e-5f;

class WakeQuery : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* fixture) override {
        if (fixture->GetBody()->GetType() == b2_dynamicBody) fixture->GetBody()->SetAwake(true);
        return true;
    }
};

// Box2D reports fixtures whose bounding box meets the query box; TestPoint then checks the shape
// itself. Returning true keeps the search going.
class ContainsQuery : public b2QueryCallback {
public:
    explicit ContainsQuery(b2Vec2 point) : point_(point) {}
    bool ReportFixture(b2Fixture* fixture) override {
        if (fixture->TestPoint(point_)) found.push_back(fixture);
        return true;
    }
    std::vector<b2Fixture*> found;

private:
    b2Vec2 point_;
};

// The shape is already in world coordinates, hence the identity transform. It is held by reference
// and must outlive the query.
class ShapeOverlapQuery : public b2QueryCallback {
public:
    explicit ShapeOverlapQuery(const b2Shape& shape) : shape_(shape) { identity_.SetIdentity(); }
    bool ReportFixture(b2Fixture* fixture) override {
        if (b2TestOverlap(&shape_, 0, fixture->GetShape(), 0, identity_, fixture->GetBody()->GetTransform())) found.push_back(fixture);
        return true;
    }
    std::vector<b2Fixture*> found;

private:
    const b2Shape& shape_;
    b2Transform identity_;
};

class RayQuery : public b2RayCastCallback {
public:
    RayQuery(std::function<bool(const Collider2D&)> accept, bool all) : accept_(std::move(accept)), all_(all) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider2D* c = ColliderOf(fixture);
        if (!c || !accept_(*c)) return -1.f;  // ignore this one and go on
        hits.push_back({c, FromB2(point), FromB2(normal), fraction});
        // Returning 1 leaves the ray at full length so that every hit is reported; returning the
        // fraction shortens it to this hit. Box2D reports hits in no fixed order, so callers still
        // have to sort them or pick the nearest.
        return all_ ? 1.f : fraction;
    }
    struct Hit {
        Collider2D* collider;
        Vec2 point, normal;
        float fraction;
    };
    std::vector<Hit> hits;

private:
    std::function<bool(const Collider2D&)> accept_;
    bool all_;
};

// A concave collider has several fixtures and may be found through more than one; it is listed
// once, at its first place.
std::vector<Collider2D*> UniqueColliders(const std::vector<b2Fixture*>& fixtures) {
    std::vector<Collider2D*> out;
    for (b2Fixture* f : fixtures)
        if (Collider2D* c = ColliderOf(f); c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// World callbacks: only bookkeeping here, never user code (the world is locked while they run).

struct Physics2D::WorldCallbacks : public b2ContactListener, public b2ContactFilter {
    explicit WorldCallbacks(Physics2D& p) : physics(p) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        Collider2D* ca = ColliderOf(a);
        Collider2D* cb = ColliderOf(b);
        return ca && cb && physics.LayersCollide(LayerOf(*ca), LayerOf(*cb));
    }
    void BeginContact(b2Contact* contact) override { Report(*contact, +1); }
    // Box2D also calls this when a touching fixture is destroyed or its body disabled, which is
    // how DestroyShapes and OnSimulatedChanged lower the tracker's counts.
    void EndContact(b2Contact* contact) override { Report(*contact, -1); }

    void Report(b2Contact& contact, int delta) {
        b2Fixture* fa = contact.GetFixtureA();
        b2Fixture* fb = contact.GetFixtureB();
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        if (!a || !b) return;
        const bool trigger = fa->IsSensor() || fb->IsSensor();
        if (delta < 0) {
            physics.contacts_.Touch(*a, *b, -1, trigger, nullptr);
            return;
        }
        ContactSnapshot snapshot;
        // Triggers have no contact points, so their velocities are taken at the centre of the
        // first fixture's body. A solid contact uses its first point instead.
        b2Vec2 at = fa->GetBody()->GetWorldCenter();
        if (!trigger) {
            b2WorldManifold world;
            contact.GetWorldManifold(&world);
            snapshot.pointCount = std::min(contact.GetManifold()->pointCount, 2);
            for (int i = 0; i < snapshot.pointCount; ++i) {
                snapshot.points[static_cast<size_t>(i)] = FromB2(world.points[i]);
                snapshot.separations[static_cast<size_t>(i)] = world.separations[i];
            }
            snapshot.normal = FromB2(world.normal);
            if (snapshot.pointCount > 0) at = world.points[0];
        }
        // Read now, because the solver may have changed the velocities by the time listeners run.
        // Spin counts as well: a body turning at 2 radians per second has an extra (0, 1) at a
        // point 0.5 to the right of its centre.
        snapshot.velocityFirst = FromB2(fa->GetBody()->GetLinearVelocityFromWorldPoint(at));
        snapshot.velocitySecond = FromB2(fb->GetBody()->GetLinearVelocityFromWorldPoint(at));
        physics.contacts_.Touch(*a, *b, +1, trigger, &snapshot);
    }

    Physics2D& physics;
};

// ---------------------------------------------------------------------------------------------
// Set-up

Physics2D& Physics2D::Install(Engine& engine) {
    // A second call returns the system already there, so an engine keeps one world.
    if (Physics2D* existing = engine.FindService<Physics2D>()) return *existing;
    Physics2D& system = engine.SetService(std::make_unique<Physics2D>(engine));
    engine.AddSystem(&system);
    return system;
}

Physics2D* Physics2D::Find() {
    Engine* e = Engine::currentOrNull();
    return e ? e->FindService<Physics2D>() : nullptr;
}

Physics2D::Physics2D(Engine& engine)
    : engine_(engine),
      callbacks_(std::make_unique<WorldCallbacks>(*this)),
      world_(std::make_unique<b2World>(b2Vec2(0.f, -9.81f))),
      kinematicTriggers_(std::make_unique<KinematicTriggerOverlaps>()) {
    world_->SetContactListener(callbacks_.get());
    world_->SetContactFilter(callbacks_.get());
    // One row per layer and one bit per other layer; all bits set means that every pair collides
    // at first.
    layerCollisions_.fill(0xFFFFFFFFu);
}

// Components may outlive the world, so their pointers into it are cleared before it goes. Bodies
// keep their last velocities in the component, and no exit calls are made for contacts still open.
Physics2D::~Physics2D() {
    engine_.RemoveSystem(this);
    // Components still registered (the engine frees its services after its scenes, so normally none)
    // forget the world before it goes.
    for (Collider2D* c : colliders_) c->binding_ = Collider2D::Binding{};
    // Index, body and collider count go back to the unregistered state, so that AddBody would
    // accept the component again.
    for (Rigidbody2D* rb : bodies_) {
        if (rb->body_) {
            rb->velocity_ = FromB2(rb->body_->GetLinearVelocity());
            rb->angularVelocity_ = rb->body_->GetAngularVelocity();
        }
        rb->body_ = nullptr;
        rb->index_ = Rigidbody2D::kUnregistered;
        rb->colliderCount_ = 0;
    }
    colliders_.clear();
    bodies_.clear();
    kinematicTriggers_->Clear();
    contacts_.Clear();
    world_.reset();
}

Vec2 Physics2D::gravity() const { return FromB2(world_->GetGravity()); }

void Physics2D::SetGravity(Vec2 gravity) {
    if (!IsFinite(gravity)) {
        Log::Warning("physics2d: gravity must be finite");
        return;
    }
    world_->SetGravity(ToB2(gravity));
    // Sleeping bodies aren't moved by the solver and would ignore the new gravity until something
    // touched them.
    for (Rigidbody2D* rb : bodies_)
        if (rb->body_) rb->body_->SetAwake(true);
}

void Physics2D::SetIterations(int velocity, int position) {
    velocityIterations_ = std::clamp(velocity, 1, 100);
    positionIterations_ = std::clamp(position, 1, 100);
}

// Layers outside the table collide with everything.
bool Physics2D::LayersCollide(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return true;
    return (layerCollisions_[static_cast<size_t>(a)] >> b) & 1u;
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        Log::Warning("physics2d: layers go from 0 to 31");
        return;
    }
    // Both directions are written so the table stays symmetric: for layers 2 and 5, bit 5 changes
    // in row 2 and bit 2 in row 5.
    auto set = [&](int x, int y) {
        uint32_t bit = 1u << y;
        auto& row = layerCollisions_[static_cast<size_t>(x)];
        row = ignore ? (row & ~bit) : (row | bit);
    };
    set(a, b);
    set(b, a);
    // Existing contacts are filtered again at the next step.
    for (Collider2D* c : colliders_)
        for (b2Fixture* f : c->binding_.fixtures) f->Refilter();
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return !LayersCollide(a, b);
}

// Includes the static bodies made for colliders that have no Rigidbody2D.
int Physics2D::bodyCount() const { return world_->GetBodyCount(); }

int Physics2D::shapeCount() const {
    int count = 0;
    for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++count;
    return count;
}

// ---------------------------------------------------------------------------------------------
// Bodies

void Physics2D::AddBody(Rigidbody2D& rb) {
    // Adding a registered body again does nothing, so a component never gets two entries in
    // bodies_.
    if (rb.index_ != Rigidbody2D::kUnregistered || world_->IsLocked()) return;
    const Transform& t = rb.transform();
    const Vec3 p = t.position();
    const Quat q = t.rotation();
    b2BodyDef def;
    def.type = ToB2(rb.type_);
    def.position.Set(p.x, p.y);
    def.angle = PlanarAngle(q);
    if (rb.type_ != RigidbodyType2D::Static) {
        def.linearVelocity = ToB2(rb.velocity_);
        def.angularVelocity = rb.angularVelocity_;
    }
    def.linearDamping = rb.drag_;
    def.angularDamping = rb.angularDrag_;
    def.gravityScale = rb.gravityScale_;
    def.fixedRotation = rb.freezeRotation();
    def.enabled = rb.simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = world_->CreateBody(&def);
    // The pose both sides agree on. SyncBody compares the transform with it to spot moves made by
    // code, and WriteBack compares the body with bodyPosition_ and bodyAngle_ to spot moves made
    // by the solver.
    rb.syncedPosition_ = p;
    rb.syncedRotation_ = q;
    rb.bodyPosition_ = Vec2(p.x, p.y);
    rb.bodyAngle_ = def.angle;
    rb.frozenPosition_ = Vec2(p.x, p.y);
    rb.massDirty_ = true;
    // The slot in bodies_, which lets RemoveBody find the entry without a search.
    rb.index_ = bodies_.size();
    bodies_.push_back(&rb);
    ++attachEpoch_;  // colliders below may move onto it
}

// Removal runs in two rounds. The shapes go first and the exits are delivered while the body still
// exists; then the colliders are cut loose and the Box2D body is destroyed. Listeners run in
// between, so the second round checks everything again.
void Physics2D::RemoveBody(Rigidbody2D& rb, bool deliver) {
    if (rb.index_ == Rigidbody2D::kUnregistered || world_->IsLocked()) return;
    // The contacts of its colliders end while both sides still know the body.
    for (Collider2D* c : colliders_)
        if (c->binding_.attached == &rb) DestroyShapes(*c);
    if (deliver) DeliverEndedContacts();
    if (rb.index_ == Rigidbody2D::kUnregistered) return;  // a listener already removed it
    for (Collider2D* c : colliders_) {
        Collider2D::Binding& b = c->binding_;
        if (b.attached != &rb) continue;
        // A listener may have caused a sync that built shapes again, and they must go before the
        // body does.
        DestroyShapes(*c);
        b.attached = nullptr;
        // A null body makes the next SyncCollider attach this collider anew, to a body further up
        // or to a static body of its own.
        b.body = nullptr;
        b.attachEpoch = 0;
    }
    rb.colliderCount_ = 0;
    if (rb.body_) {
        // Saved so that AddBody can start a new Box2D body with the same motion.
        rb.velocity_ = FromB2(rb.body_->GetLinearVelocity());
        rb.angularVelocity_ = rb.body_->GetAngularVelocity();
        world_->DestroyBody(rb.body_);
        rb.body_ = nullptr;
    }
    const size_t index = rb.index_;
    // The last entry fills the gap: removing A from A, B, C leaves C, B, with C's index set to 0.
    // The removed body's own index is reset after this, because it may itself be the last entry.
    bodies_[index] = bodies_.back();
    bodies_[index]->index_ = index;
    bodies_.pop_back();
    rb.index_ = Rigidbody2D::kUnregistered;
    // Tells each collider to look for its body again at the next sync.
    ++attachEpoch_;
    if (deliver) DeliverEndedContacts();
}

// Scales the mass data that Box2D works out from the shapes to the component's mass.
// SyncTransforms calls it after the colliders, once the shapes are final.
void Physics2D::ApplyMass(Rigidbody2D& rb) {
    rb.massDirty_ = false;
    b2Body* body = rb.body_;
    if (!body || body->GetType() != b2_dynamicBody || world_->IsLocked()) return;
    // The shapes give the centre and the spread of the mass; the component gives the amount.
    body->ResetMassData();
    b2MassData shapes;
    body->GetMassData(&shapes);
    b2MassData wanted;
    wanted.mass = rb.mass_;
    wanted.center = shapes.center;
    wanted.I = 0;
    if (shapes.mass > 0) {
        // Box2D gives the inertia about the body's origin, so the part due to the centre's offset
        // is taken off, the rest scaled, and the offset added back for the new mass. Shapes of
        // mass 2 and inertia 10 centred at (2, 0), with a wanted mass of 4, give (10 - 2 * 4) * 2
        // = 4 about the centre and 4 + 4 * 4 = 20 about the origin.
        const float offset = b2Dot(shapes.center, shapes.center);
        const float aboutCenter = (shapes.I - shapes.mass * offset) * (rb.mass_ / shapes.mass);
        if (aboutCenter > 1e-9f) wanted.I = aboutCenter + rb.mass_ * offset;
    } else {
        wanted.center.SetZero();
    }
    body->SetMassData(&wanted);
}

// Disabling a body makes Box2D end its own contacts, but the overlaps found by query are unknown
// to it and have to be ended by hand first. The exits are delivered at once rather than at the
// next step.
void Physics2D::OnSimulatedChanged(Rigidbody2D& rb) {
    if (!rb.body_ || world_->IsLocked()) return;
    if (!rb.simulated_)
        for (b2Fixture* f = rb.body_->GetFixtureList(); f; f = f->GetNext()) kinematicTriggers_->Forget(*f, contacts_);
    rb.body_->SetEnabled(rb.simulated_);
    if (rb.simulated_ && rb.type_ != RigidbodyType2D::Static) rb.body_->SetAwake(true);  // to find its contacts again
    DeliverEndedContacts();
}

// Wakes dynamic bodies around a body that was just moved. The contact list still names those it
// touched at the old place, which might otherwise sleep on without their support; the box query
// finds those at the new place.
void Physics2D::WakeNeighbours(b2Body& body) {
    for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) edge->other->SetAwake(true);
    // A disabled body's fixtures aren't in the broad phase and have no box to ask for.
    if (!body.IsEnabled()) return;
    WakeQuery query;
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) world_->QueryAABB(&query, f->GetAABB(0));
}

void Physics2D::SyncBody(Rigidbody2D& rb) {
    if (!rb.body_) return;
    const Transform& t = rb.transform();
    const Vec3 p = t.position();
    const Quat q = t.rotation();
    // Compared with the last agreed pose rather than the body's, so a pose written by WriteBack
    // isn't taken for a move by code.
    if (p == rb.syncedPosition_ && q == rb.syncedRotation_) return;
    // Moved by code: the body jumps there.
    rb.body_->SetTransform(b2Vec2(p.x, p.y), PlanarAngle(q));
    rb.syncedPosition_ = p;
    rb.syncedRotation_ = q;
    rb.bodyPosition_ = FromB2(rb.body_->GetPosition());
    rb.bodyAngle_ = rb.body_->GetAngle();
    // Frozen axes hold at the new place from now on; otherwise FinishMoves would pull the body
    // back.
    rb.frozenPosition_ = rb.bodyPosition_;
    if (rb.type_ != RigidbodyType2D::Static) rb.body_->SetAwake(true);
    WakeNeighbours(*rb.body_);
}

void Physics2D::WriteBack(Rigidbody2D& rb) {
    b2Body* body = rb.body_;
    if (!body || body->GetType() == b2_staticBody) return;
    const b2Vec2 bp = body->GetPosition();
    const float angle = body->GetAngle();
    // A body that didn't move leaves its transform untouched.
    if (bp.x == rb.bodyPosition_.x && bp.y == rb.bodyPosition_.y && angle == rb.bodyAngle_) return;
    Transform& t = rb.transform();
    const Vec3 was = t.position();
    // The simulation knows only x and y, so the transform keeps its own z.
    t.SetPosition(Vec3(bp.x, bp.y, was.z));
    if (angle != rb.bodyAngle_) t.SetRotation(WithPlanarAngle(t.rotation(), angle));
    // Read back from the transform, because passing through a parent may round the values. Storing
    // the body's numbers instead could make the next SyncBody see a move and reset the body.
    rb.syncedPosition_ = t.position();
    rb.syncedRotation_ = t.rotation();
    rb.bodyPosition_ = FromB2(bp);
    rb.bodyAngle_ = angle;
}

// Applies the requested move targets before the step. A kinematic body gets a velocity that covers
// the way in one step and keeps its flags set for FinishMoves; other bodies jump to the target and
// have their flags cleared here.
void Physics2D::PrepareMoves(float dt) {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body_;
        if (!body || (!rb->hasMoveTarget_ && !rb->hasRotationTarget_)) continue;
        if (body->GetType() == b2_kinematicBody) {
            // Moving by velocity for one step lets the solver push what is in the way.
            rb->velocityBeforeMove_ = FromB2(body->GetLinearVelocity());
            rb->angularVelocityBeforeMove_ = body->GetAngularVelocity();
            // From x = 1 to x = 1.5 with dt = 0.02 the velocity is 25 along x. Both this and the
            // angular velocity divide by dt, which Simulate has checked to be above zero.
            if (rb->hasMoveTarget_) body->SetLinearVelocity(ToB2((rb->moveTarget_ - FromB2(body->GetPosition())) / dt));
            if (rb->hasRotationTarget_) body->SetAngularVelocity((rb->rotationTarget_ - body->GetAngle()) / dt);
            body->SetAwake(true);
            continue;
        }
        const b2Vec2 target = rb->hasMoveTarget_ ? ToB2(rb->moveTarget_) : body->GetPosition();
        body->SetTransform(target, rb->hasRotationTarget_ ? rb->rotationTarget_ : body->GetAngle());
        rb->frozenPosition_ = FromB2(target);
        rb->hasMoveTarget_ = rb->hasRotationTarget_ = false;
        body->SetAwake(true);
        // A jump leaves old contacts behind and may land on sleeping bodies.
        WakeNeighbours(*body);
    }
}

// Runs between the step and WriteBack, so that the transforms receive the corrected poses.
void Physics2D::FinishMoves() {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body_;
        if (!body) continue;
        if (rb->hasMoveTarget_ || rb->hasRotationTarget_) {
            const b2Vec2 p = rb->hasMoveTarget_ ? ToB2(rb->moveTarget_) : body->GetPosition();
            // The step may fall slightly short through rounding, or clearly short where Box2D
            // limits the travel per step, so the body is set on the target exactly. The borrowed
            // velocity is then replaced by the one it had before.
            body->SetTransform(p, rb->hasRotationTarget_ ? rb->rotationTarget_ : body->GetAngle());
            body->SetLinearVelocity(ToB2(rb->velocityBeforeMove_));
            body->SetAngularVelocity(rb->angularVelocityBeforeMove_);
            rb->hasMoveTarget_ = rb->hasRotationTarget_ = false;
        }
        const int frozen = rb->constraints_ & RigidbodyConstraints2D::FreezePosition;
        // The solver moves a dynamic body on both axes, so frozen ones are put back afterwards.
        // With x frozen, x returns to its held value and its speed drops to 0, while y keeps its
        // motion.
        if (frozen && body->GetType() == b2_dynamicBody) {
            b2Vec2 p = body->GetPosition();
            b2Vec2 v = body->GetLinearVelocity();
            if (frozen & RigidbodyConstraints2D::FreezePositionX) {
                p.x = rb->frozenPosition_.x;
                v.x = 0;
            }
            if (frozen & RigidbodyConstraints2D::FreezePositionY) {
                p.y = rb->frozenPosition_.y;
                v.y = 0;
            }
            body->SetTransform(p, body->GetAngle());
            body->SetLinearVelocity(v);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Colliders

void Physics2D::AddCollider(Collider2D& c) {
    Collider2D::Binding& b = c.binding_;
    // A collider already registered is left alone. No shapes are made here; the dirty flag leaves
    // that to the next SyncCollider.
    if (b.index != Collider2D::Binding::kUnregistered) return;
    b.index = colliders_.size();
    b.attachEpoch = 0;
    b.shapeDirty = true;
    colliders_.push_back(&c);
}

// Follows the same two rounds as RemoveBody: shapes and exits first, then the bookkeeping.
void Physics2D::RemoveCollider(Collider2D& c, bool deliver) {
    Collider2D::Binding& b = c.binding_;
    if (b.index == Collider2D::Binding::kUnregistered || world_->IsLocked()) return;
    DestroyShapes(c);
    if (deliver) DeliverEndedContacts();  // the body still counts as this collider's for the listeners
    // A listener may have removed this collider during the exits, and going on would remove
    // another entry in its place.
    if (b.index == Collider2D::Binding::kUnregistered) return;
    DestroyShapes(c);
    DestroyOwnBody(c);
    if (b.attached) b.attached->colliderCount_--;
    const size_t index = b.index;
    // The last collider takes the free slot and learns its new index.
    colliders_[index] = colliders_.back();
    colliders_[index]->binding_.index = index;
    colliders_.pop_back();
    b = Collider2D::Binding{};
}

void Physics2D::DeliverEndedContacts() {
    // While the world is locked the exits stay queued in the tracker for a later flush.
    if (world_->IsLocked()) return;
    // Only exits: contacts that began in the last step are delivered by the step itself.
    contacts_.FlushEnded(dispatcher_);
}

// Walks from the collider's own object up to the root and takes the first registered body.
// Unregistered ones are passed over, so the collider can belong to a body further up.
Rigidbody2D* Physics2D::FindAttachedBody(const Collider2D& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        for (const auto& component : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(component.get()); rb && rb->index_ != Rigidbody2D::kUnregistered) return rb;
    return nullptr;
}

// Compares the stored path to the root with the present one. Going from A, B, C to A, C differs at
// index 1; losing just the root matches to the end, and the final length check catches it.
bool Physics2D::ChainChanged(Collider2D& c) const {
    const auto& chain = c.binding_.chain;
    size_t i = 0;
    for (const Transform* t = &c.transform(); t; t = t->parent(), ++i)
        if (i >= chain.size() || chain[i] != t) return true;
    return i != chain.size();
}

// Maps the collider's local space into the body's. Position and rotation of the body itself are
// left out because Box2D applies them.
Placement2D Physics2D::PlacementOf(const Collider2D& c) const {
    const Transform& own = c.transform();
    const Transform& bodyTransform = c.binding_.attached ? c.binding_.attached->transform() : own;
    const Vec3 s = bodyTransform.lossyScale();
    const glm::mat2 bodyScale(s.x, 0.f, 0.f, s.y);
    Placement2D placement;
    placement.linear = bodyScale;
    // On the body's own object there is nothing but scale to bake in.
    if (&bodyTransform == &own) return placement;
    // The body has no scale of its own in the simulation: its scale is baked into the child's shapes.
    Mat4 m(1.f);
    // Multiplies the local matrices from the collider up to, but not including, the body's
    // transform.
    for (const Transform* t = &own; t && t != &bodyTransform; t = t->parent()) m = LocalMatrix(*t) * m;
    // glm indexes by column first, so these four values are the x and y axes. With a body scale of
    // 2 and a child at (1, 0) scaled by 0.5, linear is the identity and the translation is (2, 0).
    placement.linear = bodyScale * glm::mat2(m[0][0], m[0][1], m[1][0], m[1][1]);
    placement.translation = bodyScale * Vec2(m[3][0], m[3][1]);
    return placement;
}

void Physics2D::DestroyShapes(Collider2D& c) {
    Collider2D::Binding& b = c.binding_;
    for (b2Fixture* f : b.fixtures) {
        // Has to come before DestroyFixture, because the overlap set holds this pointer and reads
        // the collider through it.
        kinematicTriggers_->Forget(*f, contacts_);
        f->GetBody()->DestroyFixture(f);
    }
    // The body's centre and inertia came from these shapes and must be worked out again.
    if (!b.fixtures.empty() && b.attached) b.attached->massDirty_ = true;
    b.fixtures.clear();
}

// Destroying the body frees its fixtures too, so callers run DestroyShapes first to keep
// b.fixtures from pointing at freed memory.
void Physics2D::DestroyOwnBody(Collider2D& c) {
    Collider2D::Binding& b = c.binding_;
    if (!b.ownBody) return;
    world_->DestroyBody(b.ownBody);
    if (b.body == b.ownBody) b.body = nullptr;
    b.ownBody = nullptr;
}

// Moves a collider to a body, or to a static body of its own when rb is null. Fixtures can't
// change bodies in Box2D, so the old ones are destroyed and the dirty flag has SyncCollider build
// new ones.
void Physics2D::AttachTo(Collider2D& c, Rigidbody2D* rb) {
    Collider2D::Binding& b = c.binding_;
    DestroyShapes(c);
    if (b.attached) b.attached->colliderCount_--;
    b.attached = rb;
    if (rb) {
        DestroyOwnBody(c);
        rb->colliderCount_++;
        b.body = rb->body_;
    } else {
        if (!b.ownBody) {
            const Vec3 p = c.transform().position();
            const Quat q = c.transform().rotation();
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position.Set(p.x, p.y);
            def.angle = PlanarAngle(q);
            b.ownBody = world_->CreateBody(&def);
            b.ownPosition = p;
            b.ownRotation = q;
        }
        b.body = b.ownBody;
    }
    b.shapeDirty = true;
}

// Makes fixtures from the stored local shapes. The placement, trigger flag and surface are noted
// first, since SyncCollider and ApplySurface compare with them to see whether anything changed.
void Physics2D::BuildShapes(Collider2D& c, const Placement2D& placement) {
    Collider2D::Binding& b = c.binding_;
    DestroyShapes(c);
    b.placement = placement;
    b.trigger = c.isTrigger_;
    b.friction = c.friction();
    b.bounciness = c.bounciness();
    if (!b.body) return;
    for (const ShapePiece& piece : b.localShapes) {
        b2FixtureDef def;
        // One density for all shapes gives the right proportions between them; ApplyMass then
        // scales the total for dynamic bodies.
        def.density = 1.f;
        def.friction = b.friction;
        def.restitution = b.bounciness;
        def.isSensor = b.trigger;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        // Declared outside the branches because def.shape points at one of them until
        // CreateFixture copies it.
        b2CircleShape circle;
        b2PolygonShape polygon;
        if (piece.isCircle) {
            const float radius = piece.radius * placement.RadiusScale();
            const Vec2 center = placement.Apply(piece.center);
            // Written as a negated test so that a NaN radius is skipped as well as a zero or
            // negative one.
            if (!(radius > 0.f) || !std::isfinite(radius) || !IsFinite(center)) continue;
            circle.m_p = ToB2(center);
            circle.m_radius = radius;
            def.shape = &circle;
        } else {
            std::vector<Vec2> corners;
            for (int i = 0; i < piece.count; ++i) corners.push_back(placement.Apply(piece.points[static_cast<size_t>(i)]));
            if (!std::all_of(corners.begin(), corners.end(), IsFinite)) continue;
            // A mirroring scale reverses the corner order; the hull brings it back to
            // counter-clockwise and welds corners that lie too close. A square scaled to zero
            // width leaves two distinct points, so its hull is empty and the piece is skipped.
            std::vector<Vec2> hull = ConvexHull(corners, kMinCornerSpacing);
            if (hull.size() < 3 || hull.size() > static_cast<size_t>(b2_maxPolygonVertices) ||
                std::fabs(SignedArea(hull)) < kMinPolygonArea)
                continue;  // too thin to simulate (a zero scale, say)
            b2Vec2 v[b2_maxPolygonVertices];
            for (size_t i = 0; i < hull.size(); ++i) v[i] = ToB2(hull[i]);
            polygon.Set(v, static_cast<int32>(hull.size()));
            def.shape = &polygon;
        }
        b.fixtures.push_back(b.body->CreateFixture(&def));
    }
    if (b.attached) b.attached->massDirty_ = true;
    // A sleeping body would not look for contacts with its new shapes.
    if (b.body->GetType() != b2_staticBody) b.body->SetAwake(true);
}

void Physics2D::ApplySurface(Collider2D& c) {
    Collider2D::Binding& b = c.binding_;
    const float friction = c.friction();
    const float bounciness = c.bounciness();
    // After BuildShapes the stored values are already current, so this returns at once.
    if (friction == b.friction && bounciness == b.bounciness) return;
    b.friction = friction;
    b.bounciness = bounciness;
    for (b2Fixture* f : b.fixtures) {
        f->SetFriction(friction);
        f->SetRestitution(bounciness);
    }
    // Contacts mix the two surfaces when they start; ongoing ones mix again.
    if (!b.body) return;
    for (b2ContactEdge* edge = b.body->GetContactList(); edge; edge = edge->next) {
        b2Contact* contact = edge->contact;
        if (ColliderOf(contact->GetFixtureA()) == &c || ColliderOf(contact->GetFixtureB()) == &c) {
            contact->ResetFriction();
            contact->ResetRestitution();
        }
    }
}

// The order matters: attachment decides which body is used, the body is needed for the placement,
// and the placement for the shapes. Surface values come last and reach the fixtures without a
// rebuild.
void Physics2D::SyncCollider(Collider2D& c) {
    if (!c.isActiveAndEnabled()) return;  // on its way out
    Collider2D::Binding& b = c.binding_;
    // The epoch changes when any body is added or removed, the chain when the collider or a parent
    // is moved in the hierarchy. Either may give it another body.
    if (b.attachEpoch != attachEpoch_ || ChainChanged(c)) {
        b.attachEpoch = attachEpoch_;
        b.chain.clear();
        for (const Transform* t = &c.transform(); t; t = t->parent()) b.chain.push_back(t);
        Rigidbody2D* rb = FindAttachedBody(c);
        if (rb != b.attached || !b.body) AttachTo(c, rb);
    }
    if (!b.body) return;
    if (b.ownBody) {
        const Vec3 p = c.transform().position();
        const Quat q = c.transform().rotation();
        // A collider without a Rigidbody2D has no SyncBody, so its static body follows the
        // transform here.
        if (p != b.ownPosition || q != b.ownRotation) {
            b.ownBody->SetTransform(b2Vec2(p.x, p.y), PlanarAngle(q));
            b.ownPosition = p;
            b.ownRotation = q;
            WakeNeighbours(*b.ownBody);
        }
    }
    const int layer = c.gameObject().layer();
    if (layer != b.layer) {
        b.layer = layer;
        // Layers are read through the filter callback, so contacts made under the old layer have
        // to be filtered again.
        for (b2Fixture* f : b.fixtures) f->Refilter();
    }
    const Placement2D placement = PlacementOf(c);
    if (b.shapeDirty) {
        b.localShapes.clear();
        // The local shapes are asked for only when dirty. A changed placement or trigger flag
        // alone reuses the stored ones.
        c.BuildShapes(b.localShapes);
        b.shapeDirty = false;
        BuildShapes(c, placement);
    } else if (placement != b.placement || b.trigger != c.isTrigger_) {
        BuildShapes(c, placement);
    }
    ApplySurface(c);
}

// Bodies go first, so that new shapes are created on a body already in its present pose. Masses go
// last, because syncing colliders can mark them dirty.
void Physics2D::SyncTransforms() {
    if (world_->IsLocked()) return;
    for (Rigidbody2D* rb : bodies_) SyncBody(*rb);
    for (Collider2D* c : colliders_) SyncCollider(*c);
    for (Rigidbody2D* rb : bodies_)
        if (rb->massDirty_) ApplyMass(*rb);
}

// ---------------------------------------------------------------------------------------------
// The step

void Physics2D::Simulate(float dt) {
    if (!(dt > 0.f) || !std::isfinite(dt) || world_->IsLocked()) return;
    // Contact calls run after the step, when the world is no longer locked, so a nested call needs
    // this flag of its own.
    if (simulating_) {
        Log::Warning("physics2d: a step was asked for from inside a contact call; ignored");
        return;
    }
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        // Clears the flag on every way out, an exception from a listener included.
        ~Guard() { flag = false; }
    } guard(simulating_);
    SyncTransforms();
    PrepareMoves(dt);
    contacts_.BeginStep();
    world_->Step(dt, velocityIterations_, positionIterations_);
    // Exact targets and frozen axes are settled before WriteBack copies the poses to the
    // transforms.
    FinishMoves();
    std::vector<b2Body*> kinematic;
    for (Rigidbody2D* rb : bodies_) {
        WriteBack(*rb);
        if (rb->body_ && rb->body_->GetType() == b2_kinematicBody) kinematic.push_back(rb->body_);
    }
    // Runs on the final poses, and before Flush so that these changes are delivered together with
    // the world's own contacts.
    kinematicTriggers_->Update(
        *world_, kinematic,
        [this](const b2Fixture& a, const b2Fixture& b) {
            const Collider2D* ca = ColliderOf(&a);
            const Collider2D* cb = ColliderOf(&b);
            return ca && cb && LayersCollide(LayerOf(*ca), LayerOf(*cb));
        },
        contacts_);
    // User code runs from here on: callbacks may destroy objects, switch colliders off or query.
    contacts_.Flush(dispatcher_);
    // Comes after Flush, so a pair whose exit was just delivered gets no stay.
    contacts_.DeliverStays(dispatcher_);
}

// ---------------------------------------------------------------------------------------------
// Queries

bool Physics2D::PassesQuery(const Collider2D& c, int layerMask) const {
    if (c.isTrigger_ && !queriesHitTriggers_) return false;
    const int layer = c.gameObject().layer();
    // A layer outside 0 to 31 has no bit in the mask, so such a collider is found only when all
    // layers are asked for.
    if (layer < 0 || layer >= kLayerCount) return layerMask == kAllLayers;
    // A mask of 5 has bits 0 and 2 set and lets through layers 0 and 2.
    return (static_cast<uint32_t>(layerMask) >> layer) & 1u;
}

// The smallest z comes first, so -1 goes before 0. Equal z falls back to the id, which keeps the
// order the same from call to call.
void Physics2D::SortTopmostFirst(std::vector<Collider2D*>& colliders) {
    std::vector<std::pair<float, Collider2D*>> keyed;
    for (Collider2D* c : colliders) keyed.emplace_back(c->transform().position().z, c);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return a.first < b.first || (a.first == b.first && a.second->id() < b.second->id());
    });
    for (size_t i = 0; i < keyed.size(); ++i) colliders[i] = keyed[i].second;
}

std::vector<Collider2D*> Physics2D::CollidersContaining(Vec2 point, int layerMask) {
    std::vector<Collider2D*> out;
    if (!IsFinite(point)) return out;
    SyncTransforms();
    ContainsQuery query(ToB2(point));
    b2AABB box;
    // A tiny box around the point picks the candidates; ContainsQuery then tests the exact point.
    box.lowerBound = ToB2(point - Vec2(1e-4f));
    box.upperBound = ToB2(point + Vec2(1e-4f));
    world_->QueryAABB(&query, box);
    for (Collider2D* c : UniqueColliders(query.found))
        if (PassesQuery(*c, layerMask)) out.push_back(c);
    SortTopmostFirst(out);
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask) {
    auto all = CollidersContaining(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, int layerMask) { return CollidersContaining(point, layerMask); }

// Expects the shape in world coordinates, as the identity transform shows. The bounding box
// narrows the candidates before the exact test.
std::vector<Collider2D*> Physics2D::OverlapShape(const b2Shape& shape, int layerMask) {
    SyncTransforms();
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    shape.ComputeAABB(&box, identity, 0);
    ShapeOverlapQuery query(shape);
    world_->QueryAABB(&query, box);
    std::vector<Collider2D*> out;
    for (Collider2D* c : UniqueColliders(query.found))
        if (PassesQuery(*c, layerMask)) out.push_back(c);
    SortTopmostFirst(out);
    return out;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, int layerMask) {
    // A zero radius is accepted; negative and NaN ones fail the negated test and find nothing.
    if (!IsFinite(center) || !(radius >= 0.f) || !std::isfinite(radius)) return {};
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    circle.m_radius = radius;
    return OverlapShape(circle, layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, int layerMask) {
    auto all = OverlapCircleAll(center, radius, layerMask);
    // The first entry is the one with the smallest z, not the one nearest to the centre.
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, int layerMask) {
    if (!IsFinite(center) || !IsFinite(size) || !std::isfinite(angleDegrees)) return {};
    // Negative sizes count by their absolute value, and a flat side is widened so the box keeps an
    // area: (-2, 0) gives half sizes of 1 and kMinCornerSpacing.
    const Vec2 half = glm::max(glm::abs(size) * 0.5f, Vec2(kMinCornerSpacing));
    b2PolygonShape box;
    box.SetAsBox(half.x, half.y, ToB2(center), angleDegrees * kDeg2Rad);
    return OverlapShape(box, layerMask);
}

Collider2D* Physics2D::OverlapBox(Vec2 center, Vec2 size, float angleDegrees, int layerMask) {
    auto all = OverlapBoxAll(center, size, angleDegrees, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    std::vector<RaycastHit2D> out;
    const float length = glm::length(direction);
    // An infinite distance passes this test and is cut to kMaxRayDistance below; a NaN or negative
    // one, or a direction without length, finds nothing.
    if (!IsFinite(origin) || !(length > 0.f) || !std::isfinite(length) || !(distance >= 0.f)) return out;
    const Vec2 dir = direction / length;
    distance = std::min(distance, kMaxRayDistance);
    std::vector<Collider2D*> seen;
    if (queriesStartInColliders_) {
        for (Collider2D* c : CollidersContaining(origin, layerMask)) {  // takes in moved objects too
            // Box2D's ray cast skips shapes that contain the start, so these hits are added by
            // hand at distance 0, with a normal facing back along the ray.
            out.push_back({c, c->attachedRigidbody(), origin, -dir, 0.f, 0.f});
            seen.push_back(c);
        }
    } else {
        SyncTransforms();
    }
    if (distance > 0.f) {
        RayQuery query([&](const Collider2D& c) { return PassesQuery(c, layerMask); }, true);
        world_->RayCast(&query, ToB2(origin), ToB2(origin + dir * distance));
        // Nearest first, so that the loop below keeps the closest hit of a collider made of
        // several shapes and drops its others.
        std::sort(query.hits.begin(), query.hits.end(), [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
        for (const auto& hit : query.hits) {
            if (std::find(seen.begin(), seen.end(), hit.collider) != seen.end()) continue;
            seen.push_back(hit.collider);
            // The fraction is a share of the ray's length: 0.25 of a ray of length 10 is a
            // distance of 2.5.
            out.push_back({hit.collider, hit.collider->attachedRigidbody(), hit.point, hit.normal, hit.fraction * distance, hit.fraction});
        }
    }
    return out;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    const float length = glm::length(direction);
    if (!IsFinite(origin) || !(length > 0.f) || !std::isfinite(length) || !(distance >= 0.f)) return {};
    const Vec2 dir = direction / length;
    distance = std::min(distance, kMaxRayDistance);
    if (queriesStartInColliders_) {
        auto inside = CollidersContaining(origin, layerMask);  // takes in moved objects too
        // Among several colliders around the start, the one with the smallest z wins.
        if (!inside.empty()) return {inside.front(), inside.front()->attachedRigidbody(), origin, -dir, 0.f, 0.f};
    } else {
        SyncTransforms();
    }
    if (!(distance > 0.f)) return {};
    RayQuery query([&](const Collider2D& c) { return PassesQuery(c, layerMask); }, false);
    world_->RayCast(&query, ToB2(origin), ToB2(origin + dir * distance));
    if (query.hits.empty()) return {};
    // Farther hits may have been reported before the nearest one shortened the ray, so the list
    // can hold several.
    auto nearest = std::min_element(query.hits.begin(), query.hits.end(), [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    return {nearest->collider, nearest->collider->attachedRigidbody(), nearest->point, nearest->normal, nearest->fraction * distance,
            nearest->fraction};
}

}  // namespace vexa
