#pragma once
// The 3D physics of the running engine (Bullet underneath): a collision world holding the enabled
// colliders of active objects, and the queries on it. Before each query (and each fixed step) the world
// takes in what code moved or reshaped, so queries see the transforms as they are when asked.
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
#include "engine/physics3d/raycast_hit.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionWorld;

namespace vexa {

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
    static Physics3D* current();

    explicit Physics3D(Engine& engine);
    ~Physics3D() override;
    Physics3D(const Physics3D&) = delete;
    Physics3D& operator=(const Physics3D&) = delete;

    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool on) { queriesHitTriggers_ = on; }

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

    // Takes in moved transforms and changed shapes now (queries do it themselves).
    void SyncTransforms();
    void OnFixedStep(float dt) override { SyncTransforms(); }

    int colliderCount() const { return static_cast<int>(colliders_.size()); }

private:
    friend class Collider;
    using Filter = std::function<bool(const Collider&)>;

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void SyncCollider(Collider& collider);
    void DropObject(Collider& collider);
    bool Accepts(const Collider& collider, int layerMask, QueryTriggerInteraction triggers) const;
    // How far a ray needs to go: up to the far side of the world's box, so long casts keep their precision.
    float ReachWithinWorld(const Ray& ray, float maxDistance) const;

    std::vector<Collider*> RayCandidates(const Ray& ray, float length, const Filter& accept);
    std::vector<RaycastHit> CastRay(const Ray& ray, float maxDistance, bool all, const Filter& accept);
    bool CastSphere(const Ray& ray, float radius, float maxDistance, RaycastHit& hit, const Filter& accept);
    std::vector<Collider*> Overlap(Vec3 center, float radius, const Filter& accept);
    bool RaycastOne(Collider& collider, const Ray& ray, float maxDistance, RaycastHit& hit);

    Engine& engine_;
    std::unique_ptr<btCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btCollisionWorld> world_;
    std::vector<Collider*> colliders_;  // in the order they entered the world
    uint64_t nextSerial_ = 1;
    bool queriesHitTriggers_ = true;
};

}  // namespace vexa
