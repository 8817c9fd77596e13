#pragma once
// The simulated side of the 3D physics (Bullet's dynamics world): rigid bodies carrying their attached
// colliders' shapes as one compound, static colliders, and the trigger colliders of bodies as followers
// placed at their colliders. Physics3D keeps the query world; this one steps, writes the bodies' places
// back to their transforms and reports which collider pairs touch.
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/math.h"
#include "engine/physics3d/contact_tracker3d.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
struct btDefaultMotionState;
class btRigidBody;

namespace vexa {

class Collider;
class Rigidbody;

class DynamicsWorld {
public:
    static constexpr int kLayerCount = 32;

    DynamicsWorld();
    ~DynamicsWorld();
    DynamicsWorld(const DynamicsWorld&) = delete;
    DynamicsWorld& operator=(const DynamicsWorld&) = delete;

    Vec3 gravity() const { return gravity_; }
    void SetGravity(Vec3 gravity);
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    bool LayersCollide(int layerA, int layerB) const;

    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    // Type, mass, gravity, constraints or detection mode changed.
    void Reconfigure(Rigidbody& body);
    // The collider leaves whatever carries it (its body or its static object).
    void RemoveCollider(Collider& collider);

    // One step. `colliders` are the query world's, with their shapes and placements current; the
    // touching pairs after the step go to `touching`.
    void Step(float dt, const std::vector<Collider*>& colliders, std::vector<ContactTracker3D::Touch>& touching);

    int bodyCount() const { return static_cast<int>(bodies_.size()); }

    // One collision object of the simulation: a body (its solid colliders as a compound), a static
    // collider, or a trigger collider of a body.
    struct Entry {
        Rigidbody* body = nullptr;
        std::vector<Collider*> colliders;
        std::vector<std::shared_ptr<btCollisionShape>> shapes;  // held while the object uses them
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btCollisionShape> placeholder;  // a body without solid colliders
        std::unique_ptr<btDefaultMotionState> motion;
        std::unique_ptr<btCollisionObject> object;  // a btRigidBody for bodies
        int layer = 0;
        bool trigger = false;
        bool dirty = true;  // the compound needs rebuilding
    };

private:
    // How a collider is carried now.
    struct Carriage {
        Entry* entry = nullptr;
        std::shared_ptr<btCollisionShape> shape;
        Rigidbody* body = nullptr;
        bool trigger = false;
    };

    Rigidbody* FindBody(const Collider& collider) const;
    void Attach(Collider& collider, Rigidbody* body, const std::shared_ptr<btCollisionShape>& shape);
    void Detach(Collider& collider);
    void RebuildBody(Entry& entry);
    void ApplyBodySettings(Entry& entry);
    void AddObject(Entry& entry);
    void RemoveObject(Entry& entry);
    void SyncBody(Entry& entry, float dt);
    void SyncStatic(Entry& entry);
    void UpdateChildPlacements(Entry& entry);
    void WriteBack(Entry& entry);
    void WakeAround(const btCollisionObject& object);
    void CollectTouches(std::vector<ContactTracker3D::Touch>& touching) const;
    void RefreshPairs();

    std::unique_ptr<btCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    struct PairFilter;
    std::unique_ptr<PairFilter> filter_;
    std::unordered_map<Rigidbody*, std::unique_ptr<Entry>> bodies_;
    std::unordered_map<Collider*, std::unique_ptr<Entry>> singles_;  // static colliders and body triggers
    std::unordered_map<Collider*, Carriage> carried_;
    std::vector<Rigidbody*> bodyOrder_;  // in the order they entered
    std::array<uint32_t, kLayerCount> layerCollisions_;
    Vec3 gravity_{0, -9.81f, 0};
    bool pairsStale_ = false;
};

}  // namespace vexa
