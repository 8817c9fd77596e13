#pragma once
// The 3D physics of the running engine (Bullet underneath): a collision world holding the enabled
// colliders of active objects, and the queries on it. Before each query (and each fixed step) the world
// takes in what code moved or reshaped, so queries see the transforms as they are when asked.
//
// Every fixed step the rigid bodies are simulated (DynamicsWorld), their new places written back to
// their transforms, and then the contact calls gathered during the step are delivered.
//
// Queries skip colliders whose object's layer is not in the mask; triggers are hit unless the call or
// queriesHitTriggers() says otherwise. Without an installed system they find nothing.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/math/ray.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/contact_tracker3d.h"
#include "engine/physics3d/raycast_hit.h"

class btBroadphaseInterface;
class btCollisionShape;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionWorld;

namespace vexa {

class DynamicsWorld;
class Rigidbody;

class Physics3D : public FrameSystem {
public:
    static constexpr int kAllLayers = -1;
    static constexpr int kLayerCount = 32;
    // Rays and casts asked to go "forever" stop here.
    static constexpr float kMaxRayDistance = 1.0e5f;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Creates the system as an engine service and puts it in the frame; a second call returns the first.
    // It also hands the touch gestures a way to pick 3D objects.
    static Physics3D& Install(Engine& engine);
    // The running engine's system, or null.
    static Physics3D* Find();

    explicit Physics3D(Engine& engine);
    ~Physics3D() override;
    Physics3D(const Physics3D&) = delete;
    Physics3D& operator=(const Physics3D&) = delete;

    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool on) { queriesHitTriggers_ = on; }
    Vec3 gravity() const;
    void SetGravity(Vec3 gravity);
    // Layers that ignore each other never touch (queries are filtered by their layer mask instead).
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    bool IsTouching(const Collider& a, const Collider& b) const { return contacts_.IsTouching(a, b); }

    // ---- queries on the running engine's world ----
    // The nearest hit within maxDistance.
    static bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity, int layerMask = kAllLayers);
    // Every collider the ray crosses (its nearest hit each), nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity, int layerMask = kAllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A sphere swept along the ray: the first collider it touches (point and normal on that collider).
    // A sphere already overlapping a collider at the start does not report it.
    static bool SphereCast(const Ray& ray, float radius, float maxDistance, int layerMask, RaycastHit& hit,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the sphere, in the order they were enabled.
    static std::vector<Collider*> OverlapSphere(Vec3 center, float radius, int layerMask = kAllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the box of half sizes `halfExtents` turned by `orientation`.
    static std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents, Quat orientation = Quat(1, 0, 0, 0),
                                             int layerMask = kAllLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the capsule whose end spheres are centred on point0 and point1.
    static std::vector<Collider*> OverlapCapsule(Vec3 point0, Vec3 point1, float radius, int layerMask = kAllLayers,
                                                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Takes in moved transforms and changed shapes now (queries do it themselves).
    void SyncTransforms();
    // One physics step by hand (the frame calls it every fixed step).
    void Simulate(float dt);
    void OnFixedStep(float dt) override { Simulate(dt); }

    int colliderCount() const { return static_cast<int>(colliders_.size()); }
    int bodyCount() const;
    size_t contactPairCount() const { return contacts_.pairCount(); }

private:
    friend class Collider;
    friend class Rigidbody;
    using Filter = std::function<bool(const Collider&)>;

    void AddCollider(Collider& collider);
    // `deliver`: hand the contacts this ends to the listeners now.
    void RemoveCollider(Collider& collider, bool deliver);
    void AddBody(Rigidbody& body);
    void SyncCollider(Collider& collider);
    void DropObject(Collider& collider);
    bool Accepts(const Collider& collider, int layerMask, QueryTriggerInteraction triggers) const;
    // How far a ray needs to go: up to the far side of the world's box, so long casts keep their precision.
    float ReachWithinWorld(const Ray& ray, float maxDistance) const;

    std::vector<Collider*> RayCandidates(const Ray& ray, float length, const Filter& accept);
    std::vector<RaycastHit> CastRay(const Ray& ray, float maxDistance, bool all, const Filter& accept);
    bool CastSphere(const Ray& ray, float radius, float maxDistance, RaycastHit& hit, const Filter& accept);
    std::vector<Collider*> Overlap(const btCollisionShape& shape, Vec3 center, Quat orientation, const Filter& accept);
    static std::vector<Collider*> OverlapShape(const btCollisionShape& shape, Vec3 center, Quat orientation, int layerMask,
                                               QueryTriggerInteraction triggers);
    bool RaycastOne(Collider& collider, const Ray& ray, float maxDistance, RaycastHit& hit);

    Engine& engine_;
    std::unique_ptr<btCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btCollisionWorld> world_;
    std::unique_ptr<DynamicsWorld> dynamics_;
    ContactTracker3D contacts_;
    std::vector<ContactTracker3D::Touch> touching_;  // reused every step
    std::vector<Collider*> colliders_;  // in the order they entered the world
    uint64_t nextSerial_ = 1;
    bool queriesHitTriggers_ = true;
};

}  // namespace vexa
